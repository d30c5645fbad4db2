#pragma once

namespace Engine {

namespace Detail {

template <class State>
inline State* globalSlot = nullptr;

void AdoptGlobal(void (*release)());

/// Ends every global state, the newest first. The `App` calls this as it begins and as it ends.
void ReleaseGlobals();

template <class State>
[[gnu::noinline]] State& CreateGlobal() {
    globalSlot<State> = new State();
    AdoptGlobal([] { delete std::exchange(globalSlot<State>, nullptr); });
    return *globalSlot<State>;
}

}

/// The one `State` of this launch, made on first use. Static services keep everything here and nothing in static
/// variables, so that a new `App` is a true restart.
template <class State>
State& Global() {
    State* state = Detail::globalSlot<State>;
    return state ? *state : Detail::CreateGlobal<State>();
}

}
