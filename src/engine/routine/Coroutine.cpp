/*
 * Drives the state shared by routines and tasks from the first step to the end. Step resumes the
 * frame up to its next wait; once the frame has finished or was stopped, End destroys it and
 * passes control to the waiters. A parent starts its child through AwaitChild and goes on when the
 * child's End steps it. Counted pointers keep the state readable after the frame is gone.
 */
#include "engine/routine/Coroutine.h"

#include "engine/object/Object.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/Task.h"

namespace Engine {

namespace Detail {

CoroutinePointer::CoroutinePointer(Coroutine* coroutine) : coroutine(coroutine) {
    if (coroutine)
        ++coroutine->pointers;
}

CoroutinePointer::~CoroutinePointer() {
    if (coroutine && --coroutine->pointers == 0)
        delete coroutine;
}

Coroutine::~Coroutine() {
    if (frame)
        frame.destroy();
}

void Coroutine::Step() {
    if (status == Status::Ended || status == Status::Stepping)
        return;
    // The resumed code may drop the last other pointer to this state, which is still read after
    // the resume.
    const CoroutinePointer self(this);
    // An owner that is held by value, and by no host, cannot be kept.
    if (owner && !owner->target)
        return End(false);
    if (status == Status::Built && owner) {
        keptOwner = owner->target->weak_from_this().lock();
        if (owner->host && owner->host->target)
            keptHost = owner->host->target->weak_from_this().lock();
    }

    child = {};
    status = Status::Stepping;
    frame.resume();
    if (frame.done() || status == Status::Ended)
        End(frame.done());
    else
        status = Status::Suspended;
}

void Coroutine::Stop() {
    // A frame cannot be destroyed while it executes, so this only marks it, and Step calls End
    // when the resume returns.
    if (status == Status::Stepping)
        status = Status::Ended;
    else if (status != Status::Ended)
        End(false);
}

void Coroutine::End(bool completed) {
    const CoroutinePointer self(this);
    // Must come before the child is stopped: the child has this coroutine as a waiter, and release
    // skips those that are not running.
    status = Status::Ended;
    if (const auto running = std::exchange(child, {}))
        running->Stop();
    std::exchange(frame, {}).destroy();

    const auto release = [completed](const CoroutinePointer& waiter) {
        if (!waiter || !waiter->IsRunning())
            return;
        // Whoever stops a routine does not expect other code to run inside that call.
        completed ? waiter->Step() : Scheduler::Current().Add(*waiter.Get(), NextFrame());
    };
    release(std::exchange(firstWaiter, {}));
    std::ranges::for_each(std::exchange(otherWaiters, {}), release);

    keptOwner = nullptr;
    keptHost = nullptr;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the child's step may end the frame that holds the caller's copy
bool Coroutine::AwaitChild(CoroutinePointer routine) {
    // Stopped during its own step: it stays suspended and the child never starts, so control
    // returns to Step, which calls End.
    if (status == Status::Ended)
        return true;
    child = routine;
    routine->Step();
    if (routine->IsRunning())
        AwaitEndOf(*routine.Get());
    return routine->IsRunning() || status == Status::Ended;
}

void Coroutine::AwaitEndOf(Coroutine& other) {
    if (other.firstWaiter)
        other.otherWaiters.emplace_back(this);
    else
        other.firstWaiter = CoroutinePointer(this);
}

CoroutinePointer Promise::Begin(std::coroutine_handle<> frame) {
    coroutine = new Coroutine;
    coroutine->frame = frame;
    if (owner)
        coroutine->owner = Watch(owner->TrackedLife());
    return CoroutinePointer(coroutine);
}

void Promise::unhandled_exception() const {
    LogCurrentException(coroutine->owner ? coroutine->owner->target : nullptr);
}

}

void Wait::Begin(Detail::Coroutine& waiter) const {
    Scheduler::Current().Add(waiter, *this);
}

Task WhenAll(std::vector<Task> tasks) {
    // The tasks are already under way, so waits of 3 and 1 seconds take about 3 in all, not 4.
    for (const Task& task : tasks)
        co_await task;
}

}
