#include "core/routines/CompactCouroutines.h"

#include "core/routines/EmptyComponent.h"

namespace PavroKit {

namespace {

/// A delay or a duration of this many seconds or fewer costs no frame.
constexpr float instant = 0.001f;

struct State {
    // None again once the game quits.
    Ref<Component> player = EmptyComponent::CreatePersistent("CompactCoroutinePlayer");
};

}

void CompactCouroutines::Initialize() {
    Engine::Global<State>();
}

const Ref<Component>& CompactCouroutines::CoroutinePlayer() {
    return Engine::Global<State>().player;
}

RoutineHandle CompactCouroutines::StartCompactCoroutine(const Ref<Component>& host, float startAfter, float duration,
                                                        bool unscaledTime, Execution execute, Callback<> onStart,
                                                        Callback<> onEnd) {
    const Ref<Component>& player = host ? host : CoroutinePlayer();
    if (!player)
        return {};
    return player->StartRoutine(
        CompactCoroutine(startAfter, duration, unscaledTime, std::move(execute), std::move(onStart), std::move(onEnd)));
}

RoutineHandle CompactCouroutines::StartCompactCoroutine(float startAfter, float duration, bool unscaledTime,
                                                        Execution execute, Callback<> onStart, Callback<> onEnd) {
    return StartCompactCoroutine(nullptr, startAfter, duration, unscaledTime, std::move(execute), std::move(onStart),
                                 std::move(onEnd));
}

Routine CompactCouroutines::CompactCoroutine(float startAfter, float duration, bool unscaledTime, Execution execute,
                                             Callback<> onStart, Callback<> onEnd) {
    if (startAfter > instant)
        co_await Engine::Seconds(startAfter, unscaledTime);
    onStart();

    if (duration > instant && !execute) {
        co_await Engine::Seconds(duration, unscaledTime);
    } else if (duration > instant) {
        const float start = Time::Now(unscaledTime);
        while (Time::Now(unscaledTime) < start + duration) {
            execute((Time::Now(unscaledTime) - start) / duration);
            co_await Engine::NextFrame();
        }
    }
    execute(1);
    onEnd();
}

}
