/*
 * Keeps the registry of wall-clock timers and implements two kinds of timer. `Timer` adds up frame
 * deltas while it is active and reports changes of state through `Switch`. `TimedActionCycle` adds
 * up nothing: it registers itself on creation and works out the time left from the date on which
 * its cycle started.
 */
#include "core/time/Timers.h"

namespace PavroKit {

namespace {

struct State {
    std::unordered_map<std::string, Ref<ITimer>> timersById;
};

}

void Timers::RegisterTimer(const Ref<ITimer>& timer) {
    Ref<ITimer>& entry = Engine::Global<State>().timersById[timer->ID()];
    // Looking up a new id creates an empty entry. One that is already taken stays, so a second
    // timer with the same id is ignored.
    if (!entry)
        entry = timer;
}

Ref<ITimer> Timers::TryGetTimer(const std::string& id) {
    const auto& timersById = Engine::Global<State>().timersById;
    const auto found = timersById.find(id);
    return found == timersById.end() ? nullptr : found->second;
}

ENGINE_DESCRIBE(Timer) {
    ENGINE_FIELD(countdown);
    ENGINE_FIELD(useUnscaledTime);
    ENGINE_FIELD(OnStart);
    ENGINE_FIELD(OnPause);
    ENGINE_FIELD(OnResume);
    ENGINE_FIELD(OnEnd);
    ENGINE_FIELD(OnReachedLimit);
    ENGINE_METHOD(StartTimer);
    ENGINE_METHOD(ResumeTimer);
    ENGINE_METHOD(PauseTimer);
    ENGINE_METHOD(EndTimer);
    ENGINE_METHOD(SetLimit);
    ENGINE_METHOD(SetTime);
}

void Timer::EndTimer() {
    // Reset before the event, so that listeners read 0.
    seconds = 0;
    Switch(false, OnEnd);
}

void Timer::Switch(bool nowActive, const Event<>& event) {
    // Set first, so a listener that asks `IsActive` gets the new state.
    active = nowActive;
    event.Raise();
}

void Timer::FrameUpdate() {
    if (!active)
        return;

    // Tested before the time moves, so an overshoot is caught on the next frame: with a limit of
    // 10, a time of 10.02 is set back to 10 before `OnPause` and `OnReachedLimit`.
    if (countdown ? seconds <= limit : limit > 0 && seconds >= limit) {
        seconds = limit;
        PauseTimer();
        OnReachedLimit.Raise();
    } else {
        const float delta = Time::Delta(useUnscaledTime);
        seconds += countdown ? -delta : delta;
    }
}

ENGINE_DESCRIBE(TimedActionCycle) {
    ENGINE_FIELD(id);
    ENGINE_FIELD(cycleDuration);
    ENGINE_FIELD(useGameFirstOpenDate);
    ENGINE_FIELD(OnNewCycleStarted);
}

double TimedActionCycle::CurrentTime() const {
    const Engine::DateTime cycleEndDate = cycleStartDate + cycleDuration.TimeSpan();
    return (cycleEndDate - PavroDateTime::Now()).TotalSeconds();
}

// With `useGameFirstOpenDate`, `PavroDateTime::Initialize` has to run earlier, or an unset date
// could be stored as the start.
void TimedActionCycle::OnCreated() {
    Timers::RegisterTimer(this);
    // Only the very first start is stored; every launch finds the current cycle from it.
    cycleStartDate =
        PavroDateTime::LoadOrStoreDate("PAVRO_TIMED_ACTION_CYCLE_START_DATE_" + id,
                                       useGameFirstOpenDate ? PavroDateTime::FirstOpen() : PavroDateTime::Now());
}

void TimedActionCycle::StartNewCycleIfDue() {
    const Engine::TimeSpan duration = cycleDuration.TimeSpan();
    const Engine::TimeSpan elapsed = PavroDateTime::Now() - cycleStartDate;
    // A cycle without length would make the division below divide by zero.
    if (duration <= Engine::TimeSpan() || elapsed <= duration)
        return;

    // Moves by whole cycles to stay on the original grid: with cycles of 60 seconds and 150
    // elapsed, the start moves by 120, and the new cycle is already 30 seconds old.
    cycleStartDate += duration * std::floor(elapsed.TotalSeconds() / duration.TotalSeconds());
    OnNewCycleStarted.Raise();
}

}
