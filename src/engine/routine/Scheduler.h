#pragma once

#include "engine/object/Callback.h"
#include "engine/routine/Coroutine.h"

namespace Engine {

/// Resumes routines and tasks in the order in which they began to wait, and makes the delayed calls.
class Scheduler {
public:
    static Scheduler& Current();

    void Add(Detail::Coroutine& coroutine, Wait wait);

    void AddCall(const Tracked& owner, std::string_view name, float seconds, Callback<> callback);
    void CancelCalls(const Tracked& owner, std::string_view name);
    bool HasCall(const Tracked& owner, std::string_view name) const;

    void RunFrame();
    void RunPhysicsStep() { Resume(physicsWaiters); }
    void RunEndOfFrame() { Resume(endOfFrameWaiters); }
    void StopEverything();

private:
    /// A moment that comes no sooner than the next frame.
    struct Moment {
        int firstFrame = 0;
        double gameTime = 0;
        double realTime = 0;

        static Moment After(Wait wait);
        bool HasCome() const;
    };
    struct Waiter {
        Detail::CoroutinePointer coroutine;
        Moment due;
    };
    struct DelayedCall {
        Detail::Watch owner; // None once it was made or cancelled.
        std::string name;
        Callback<> callback;
        Moment due;
    };

    static void Resume(std::vector<Waiter>& waiters);
    void RunCalls();

    std::vector<Waiter> frameWaiters;
    std::vector<Waiter> physicsWaiters;
    std::vector<Waiter> endOfFrameWaiters;
    std::vector<DelayedCall> calls;
};

}
