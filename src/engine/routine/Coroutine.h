// What routines and tasks share: their state, and the things that either can wait for.
#pragma once

#include "engine/object/Tracked.h"

namespace Engine {

class Component;

namespace Detail {

struct Coroutine;

/// A counted pointer to a coroutine's state, which outlives its frame.
class CoroutinePointer {
public:
    CoroutinePointer() = default;
    explicit CoroutinePointer(Coroutine* coroutine);
    CoroutinePointer(const CoroutinePointer& other) : CoroutinePointer(other.coroutine) {}
    CoroutinePointer(CoroutinePointer&& other) noexcept : coroutine(std::exchange(other.coroutine, nullptr)) {}
    CoroutinePointer& operator=(CoroutinePointer other) noexcept {
        std::swap(coroutine, other.coroutine);
        return *this;
    }
    ~CoroutinePointer();

    Coroutine* Get() const { return coroutine; }
    Coroutine* operator->() const { return coroutine; }
    explicit operator bool() const { return coroutine != nullptr; }

private:
    Coroutine* coroutine = nullptr;
};

struct Coroutine : Pooled {
    enum class Status : std::uint8_t { Built, Suspended, Stepping, Ended };

    ~Coroutine();

    /// Runs up to the next wait.
    void Step();
    /// Ends it for good. One that is in the middle of a step finishes that step.
    void Stop();
    /// Starts `routine` as a part of this one. False when it ended in its first step, so that there is no need to wait.
    bool AwaitChild(CoroutinePointer routine);
    void AwaitEndOf(Coroutine& other);

    bool IsRunning() const { return status == Status::Suspended || status == Status::Stepping; }

    std::coroutine_handle<> frame;
    std::uint32_t pointers = 0;
    Status status = Status::Built;
    // The object whose member function this is. While it runs, it keeps that object's memory and its host's.
    Watch owner;
    std::shared_ptr<const Tracked> keptOwner;
    std::shared_ptr<const Tracked> keptHost;
    CoroutinePointer child;
    // Nearly always there is at most one waiter, and it costs no allocation.
    CoroutinePointer firstWaiter;
    std::vector<CoroutinePointer> otherWaiters;

private:
    void End(bool completed);
};

struct Promise : Pooled {
    Promise() = default;
    template <class First, class... Rest>
    explicit Promise(First& first, Rest&...) {
        if constexpr (requires { static_cast<const Tracked*>(std::addressof(first)); })
            owner = std::addressof(first);
    }

    /// Makes the state of the coroutine that has this promise.
    CoroutinePointer Begin(std::coroutine_handle<> frame);

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() const;

    Coroutine* coroutine = nullptr;
    const Tracked* owner = nullptr;
};

/// Waits for the end of a routine or task that is already under way.
struct EndAwaiter {
    CoroutinePointer awaited;

    bool await_ready() const { return !awaited || !awaited->IsRunning(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiter) const {
        waiter.promise().coroutine->AwaitEndOf(*awaited.Get());
    }
    void await_resume() const {}
};

}

/// Something to `co_await` in a routine or a task; the functions below make them.
struct [[nodiscard]] Wait {
    enum class Until : std::uint8_t { NextFrame, GameSeconds, RealSeconds, EndOfFrame, PhysicsStep };

    Until until = Until::NextFrame;
    float seconds = 0;

    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> waiter) const {
        Begin(*waiter.promise().coroutine);
    }
    void await_resume() const {}

private:
    void Begin(Detail::Coroutine& waiter) const;
};

inline Wait NextFrame() {
    return {Wait::Until::NextFrame};
}
/// Game time. Even 0 seconds waits for the next frame.
inline Wait Seconds(float seconds) {
    return {Wait::Until::GameSeconds, seconds};
}
inline Wait RealSeconds(float seconds) {
    return {Wait::Until::RealSeconds, seconds};
}
/// For code that has a switch between the two clocks.
inline Wait Seconds(float seconds, bool realTime) {
    return realTime ? RealSeconds(seconds) : Seconds(seconds);
}
inline Wait EndOfFrame() {
    return {Wait::Until::EndOfFrame};
}
inline Wait PhysicsStep() {
    return {Wait::Until::PhysicsStep};
}

}
