/*
 * Holds a machine's states and makes sure that it has its any, entry and exit states, both when
 * constructed and after being filled from data. Cloning and destruction are passed on to each
 * state in list order.
 */
#include "ai/brain/StateMachine.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(InternalStateMachine) {
    ENGINE_FIELD(states);
    type.ShortForm("states");
    type.OnFilled([](InternalStateMachine& self) { self.AddMandatoryStates(); });
}

template <class Kind>
State* InternalStateMachine::Find() const {
    const auto found = std::ranges::find_if(states, [](const auto& state) { return Engine::Cast<Kind>(state.get()); });
    return found == states.end() ? nullptr : found->get();
}

template <class Kind>
State* InternalStateMachine::FindOrPrepend() {
    State* listed = Find<Kind>();
    return listed ? listed : states.insert(states.begin(), std::make_shared<Kind>())->get();
}

void InternalStateMachine::AddMandatoryStates() {
    std::erase(states, nullptr);
    // The first listed state is remembered before anything is prepended, as the front changes
    // below. For a list of A and B, the result is any, entry, exit, A, B, with a transition from
    // entry to A. An empty list, or one with its own entry state, gets no such transition.
    State* impliedStart = states.empty() || Find<AI3::EntryState>() ? nullptr : states.front().get();

    // These plain pointers survive growth of the list, because it holds shared pointers and the
    // states themselves do not move.
    exitState = FindOrPrepend<AI3::ExitState>();
    entryState = FindOrPrepend<AI3::EntryState>();
    anyState = FindOrPrepend<AI3::AnyState>();
    if (impliedStart)
        entryState->Transitions().emplace_back(entryState, impliedStart);
}

State* InternalStateMachine::GetState(std::string_view guid) const {
    const auto found = std::ranges::find(states, guid, &State::GUID);
    return found == states.end() ? nullptr : found->get();
}

void InternalStateMachine::Clone(const AssetTrail& trail) {
    for (const auto& state : states)
        state->Clone(trail);
}

void InternalStateMachine::OnDestroyed() {
    for (const auto& state : states)
        state->OnDestroyed();
}

ENGINE_DESCRIBE(SubStateMachine) {
    type.Menu("Pavro Kit/AI3/Sub-State Machine");
    ENGINE_FIELD(stateMachine);
}

}
