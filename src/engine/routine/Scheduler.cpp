/*
 * Holds whatever waits for a later moment: coroutines in three lists, by the kind of wait, and
 * delayed calls in a fourth. Add files a coroutine under its list, and Resume steps those that are
 * due or drops those that have ended. RunFrame makes the delayed calls before it resumes the frame
 * waiters. Callbacks and steps may change the lists during a walk, so entries are emptied in place
 * and erased afterwards.
 */
#include "engine/routine/Scheduler.h"

#include "engine/loop/Time.h"
#include "engine/object/Object.h"

namespace Engine {

Scheduler& Scheduler::Current() {
    return Global<Scheduler>();
}

Scheduler::Moment Scheduler::Moment::After(Wait wait) {
    const auto& clock = Time::Clock();
    const double seconds = wait.seconds > 0 ? wait.seconds : 0;
    // The clock that does not matter gets 0. In frame 10 at game time 2.0, Seconds(0.5) gives {11,
    // 2.5, 0}: frame 11 or later, once game time has reached 2.5.
    return {clock.frameCount + 1, wait.until == Wait::Until::GameSeconds ? clock.now + seconds : 0,
            wait.until == Wait::Until::RealSeconds ? clock.realNow + seconds : 0};
}

bool Scheduler::Moment::HasCome() const {
    const auto& clock = Time::Clock();
    return clock.frameCount >= firstFrame && clock.now >= gameTime && clock.realNow >= realTime;
}

void Scheduler::Add(Detail::Coroutine& coroutine, Wait wait) {
    Detail::CoroutinePointer pointer(&coroutine);
    if (wait.until == Wait::Until::PhysicsStep)
        physicsWaiters.push_back({std::move(pointer)});
    else if (wait.until == Wait::Until::EndOfFrame)
        endOfFrameWaiters.push_back({std::move(pointer)});
    else
        frameWaiters.push_back({std::move(pointer), Moment::After(wait)});
}

// Each pointer is moved out before its step, because a step may append to the list and reallocate
// it. An ended coroutine is taken out without waiting for its moment, since stepping it does
// nothing.
void Scheduler::Resume(std::vector<Waiter>& waiters) {
    // By index, because those that wait again join the same list; their turn comes with the next call.
    for (std::size_t i = 0, count = waiters.size(); i < count; ++i)
        if (!waiters[i].coroutine->IsRunning() || waiters[i].due.HasCome())
            std::exchange(waiters[i].coroutine, {})->Step();
    std::erase_if(waiters, [](const Waiter& waiter) { return !waiter.coroutine; });
}

void Scheduler::AddCall(const Tracked& owner, std::string_view name, float seconds, Callback<> callback) {
    calls.push_back(
        {Detail::Watch(owner.TrackedLife()), std::string(name), std::move(callback), Moment::After(Seconds(seconds))});
}

void Scheduler::CancelCalls(const Tracked& owner, std::string_view name) {
    // Only clears the owner, since a callback may cancel calls while RunCalls walks the list by
    // index; RunCalls erases the entry later.
    for (DelayedCall& call : calls)
        if (call.owner.Get() == owner.TrackedLife() && call.name == name)
            call.owner = {};
}

bool Scheduler::HasCall(const Tracked& owner, std::string_view name) const {
    return std::ranges::any_of(
        calls, [&](const DelayedCall& call) { return call.owner.Get() == owner.TrackedLife() && call.name == name; });
}

void Scheduler::RunCalls() {
    const auto isPending = [](const DelayedCall& call) { return call.owner && call.owner->alive; };
    for (std::size_t i = 0, count = calls.size(); i < count; ++i) {
        if (isPending(calls[i]) && calls[i].due.HasCome()) {
            // Moved out first: the callback may add calls, which can reallocate the list, and
            // HasCall no longer finds this one, so a callback can schedule itself again under the
            // same name.
            const DelayedCall call = std::exchange(calls[i], {});
            Guarded(call.owner->target, call.callback);
        }
    }
    std::erase_if(calls, std::not_fn(isPending));
}

void Scheduler::RunFrame() {
    RunCalls();
    Resume(frameWaiters);
}

void Scheduler::StopEverything() {
    calls.clear();
    // Stopping one hands those that waited for it to the frame list, so that list goes last, until it stays empty.
    for (auto* waiters : {&physicsWaiters, &endOfFrameWaiters, &frameWaiters})
        while (!waiters->empty())
            for (const Waiter& waiter : std::exchange(*waiters, {}))
                waiter.coroutine->Stop();
}

}
