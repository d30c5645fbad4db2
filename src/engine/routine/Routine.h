#pragma once

#include "engine/routine/Coroutine.h"

namespace Engine {

/// Work over several frames that belongs to a host component and ends when the host's object is deactivated.
///
/// Calling the function only builds it; `Component::StartRoutine`, or `co_await` in another routine, starts it. Take
/// parameters by value, and never write one as a capturing lambda. A member routine keeps its object's memory.
class [[nodiscard]] Routine {
public:
    struct promise_type : Detail::Promise {
        using Promise::Promise;
        Routine get_return_object() { return Routine(Begin(std::coroutine_handle<promise_type>::from_promise(*this))); }
        void return_void() {}
    };

    Routine() = default;

    bool await_ready() const { return !coroutine; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> parent) {
        return parent.promise().coroutine->AwaitChild(std::move(coroutine));
    }
    void await_resume() const {}

private:
    friend class Component;

    explicit Routine(Detail::CoroutinePointer coroutine) : coroutine(std::move(coroutine)) {}

    Detail::CoroutinePointer coroutine;
};

/// A started routine, to stop or to `co_await`. Dropping the handle leaves the routine running.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const { return coroutine && coroutine->IsRunning(); }

    /// Harmless when it is empty or has ended.
    void Stop() const {
        if (coroutine)
            coroutine->Stop();
    }

    Detail::EndAwaiter operator co_await() const { return {coroutine}; }

private:
    friend class Component;

    explicit RoutineHandle(Detail::CoroutinePointer coroutine) : coroutine(std::move(coroutine)) {}

    Detail::CoroutinePointer coroutine;
};

}
