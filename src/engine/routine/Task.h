#pragma once

#include "engine/routine/Coroutine.h"

namespace Engine {

/// Work over several frames that has no host: it starts at once, goes on at time scale 0 and after its object is
/// deactivated or destroyed (it keeps that object's memory), and ends only by returning. Give it a
/// `CancellationToken` to end it early. It may be dropped, or awaited by any number of tasks and routines.
class Task {
public:
    struct promise_type : Detail::Promise {
        using Promise::Promise;
        /// Converts to the task after the frame has reached its first suspension, and takes the first step then.
        struct Starter {
            Detail::CoroutinePointer coroutine;
            operator Task() const {
                coroutine->Step();
                return Task(coroutine);
            }
        };
        Starter get_return_object() { return {Begin(std::coroutine_handle<promise_type>::from_promise(*this))}; }
        void return_void() {}
    };

    /// A task that is already done.
    Task() = default;

    bool IsDone() const { return !coroutine || !coroutine->IsRunning(); }
    Detail::EndAwaiter operator co_await() const { return {coroutine}; }

protected:
    explicit Task(Detail::CoroutinePointer coroutine) : coroutine(std::move(coroutine)) {}

private:
    Detail::CoroutinePointer coroutine;
};

/// A task with a result, which is `T()` when an exception ended it.
template <class T>
class TaskOf : public Task {
public:
    struct promise_type : Detail::Promise {
        using Promise::Promise;
        struct Starter {
            Detail::CoroutinePointer coroutine;
            std::shared_ptr<T> result;
            operator TaskOf() const {
                coroutine->Step();
                return TaskOf(coroutine, result);
            }
        };
        Starter get_return_object() {
            return {Begin(std::coroutine_handle<promise_type>::from_promise(*this)), result};
        }
        void return_value(T value) { *result = std::move(value); }

        std::shared_ptr<T> result = std::make_shared<T>();
    };

    const T& Result() const { return *result; }

    auto operator co_await() const {
        struct Awaiter : Detail::EndAwaiter {
            std::shared_ptr<T> result;
            T await_resume() const { return *result; }
        };
        return Awaiter{Task::operator co_await(), result};
    }

private:
    TaskOf(Detail::CoroutinePointer coroutine, std::shared_ptr<T> result)
        : Task(std::move(coroutine)), result(std::move(result)) {}

    std::shared_ptr<T> result;
};

/// Ends when all of `tasks` have.
Task WhenAll(std::vector<Task> tasks);

/// Tells a task that its owner wants it to end. The default token is never cancelled. It outlives its source.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancelled() const { return cancelled && *cancelled; }
    bool operator==(const CancellationToken&) const = default;

private:
    friend class CancellationSource;

    explicit CancellationToken(std::shared_ptr<const bool> cancelled) : cancelled(std::move(cancelled)) {}

    std::shared_ptr<const bool> cancelled;
};

/// The owner's end of a token.
class CancellationSource {
public:
    CancellationToken Token();

    /// Cancels every token handed out so far. The next `Token` is a fresh one.
    void Cancel() {
        if (const auto flag = std::exchange(cancelled, nullptr))
            *flag = true;
    }

    /// Cancels the earlier work and gives the token for the next.
    CancellationToken Renew() {
        Cancel();
        return Token();
    }

private:
    std::shared_ptr<bool> cancelled;
};

}
