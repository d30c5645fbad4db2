/*
 * Runs coroutines on a component and reads its step counter to tell how far they got. The counter
 * goes up by 1 for each step of a child and by 100 when an awaiting parent goes on, so one number
 * shows both. The fixture's app moves frames by hand, which makes the expected counts exact.
 */
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

using namespace Engine;
using Testing::TestApp;

namespace {

class Worker final : public Component {
    ENGINE_TYPE(Worker, Component);

public:
    Routine CountEvery(Wait wait) {
        // Has no end of its own: it runs until its handle is stopped or its object is deactivated.
        for (;;) {
            ++steps;
            co_await wait;
        }
    }

    Routine Await(Routine child) {
        co_await std::move(child);
        steps += 100;
    }

    Routine Do(Callback<> action, bool waitFirst) {
        if (waitFirst)
            co_await NextFrame();
        action();
        ++steps;
    }

    TaskOf<int> CountUntil(CancellationToken token) {
        while (!token.IsCancelled()) {
            ++steps;
            co_await NextFrame();
        }
        co_return steps;
    }

    int steps = 0;
};

ENGINE_DESCRIBE(Worker) {}

class Routines : public testing::Test {
protected:
    TestApp app;
    Ref<Worker> worker = SceneObject::Create("Worker")->AddComponent<Worker>();
};

TEST_F(Routines, WaitOnTheirOwnClock) {
    struct Case {
        Wait wait;
        int steps;
    };
    Time::SetScale(0.5f);
    // Eight frames of 0.25 make 2 real seconds but 1 scaled second. The first step runs inside
    // StartRoutine, so the counts are 1 + 8 for each frame, 1 + 2 for scaled halves and 1 + 4 for
    // real halves.
    for (const auto& [wait, steps] :
         {Case{NextFrame(), 9}, Case{Seconds(0), 9}, Case{Seconds(0.5f), 3}, Case{RealSeconds(0.5f), 5}}) {
        worker->steps = 0;
        const RoutineHandle handle = worker->StartRoutine(worker->CountEvery(wait));
        app.Step(8, 0.25f);
        // Without this the endless routine would go on counting in the next case.
        handle.Stop();
        EXPECT_EQ(worker->steps, steps);
    }
}

TEST_F(Routines, EndWithTheirObjectButNotWithTheirComponentsSwitch) {
    worker->StartRoutine(worker->Await(worker->CountEvery(NextFrame())));
    worker->SetEnabled(false);
    app.Step(3);
    const Testing::AllocationCounter allocations;
    app.Step();
    EXPECT_EQ(allocations.Count(), 0u);

    // By now the count is 1 + 3 + 1 = 5. Neither the routine refused here nor the old one may add
    // to it after the object is active again.
    worker->Owner()->SetActive(false);
    EXPECT_FALSE(worker->StartRoutine(worker->CountEvery(NextFrame())).IsRunning());
    worker->Owner()->SetActive(true);
    app.Step(3);
    EXPECT_EQ(worker->steps, 5);
}

TEST_F(Routines, AChildCostsItsParentNoFrame) {
    // The child never waits, so child and parent both finish inside StartRoutine: 1 + 100.
    worker->StartRoutine(worker->Await(worker->Do({}, false)));
    EXPECT_EQ(worker->steps, 101);
    worker->StartRoutine(worker->Await(worker->Do({}, true)));
    app.Step();
    EXPECT_EQ(worker->steps, 202);
}

TEST_F(Routines, OneThatIsStoppedFromInsideFinishesItsStep) {
    for (const bool waitFirst : {false, true}) {
        worker->steps = 0;
        worker->Owner()->SetActive(true);
        // The action deactivates the object in the middle of Do. Do still reaches its own
        // increment, but the parent never resumes to add 100.
        worker->StartRoutine(worker->Await(worker->Do([&] { worker->Owner()->SetActive(false); }, waitFirst)));
        app.Step(2);
        EXPECT_EQ(worker->steps, 1);
    }
}

TEST_F(Routines, AnExceptionIsLoggedWithItsObject) {
    worker->StartRoutine(worker->Do([] { throw std::runtime_error("boom"); }, true));
    app.Step();
    EXPECT_EQ(app.TakeErrors("Exception in Worker (Worker): boom"), 1);
}

TEST_F(Routines, DelayedCallsSurviveDeactivationAndAreCancelledByName) {
    worker->CallLater("kept", 0.1f, [&] { ++worker->steps; });
    worker->CallLater("dropped", 0.1f, [&] { worker->steps += 10; });
    worker->Owner()->SetActive(false);
    worker->CancelCalls("dropped");
    app.RunFor(0.5f);
    EXPECT_EQ(worker->steps, 1);
    EXPECT_FALSE(worker->IsCallPending("kept"));
}

Task Collect(TaskOf<int> task, int* sum) {
    *sum += co_await task;
}

TEST_F(Routines, ATaskOutlivesItsOwnerAndServesEveryWaiter) {
    CancellationSource source;
    const TaskOf<int> task = worker->CountUntil(source.Token());
    EXPECT_EQ(worker->steps, 1);
    int sum = 0;
    Collect(task, &sum);
    Collect(task, &sum);

    Time::SetScale(0);
    Destroy(worker->Owner());
    app.Step(2);
    // Cancelling only sets what the loop reads when it next resumes, so the task is not done until
    // another frame.
    source.Cancel();
    EXPECT_FALSE(task.IsDone());
    app.Step();
    // The steps are one at the call and two in the frames before the cancel, so each of the two
    // waiters adds 3.
    EXPECT_EQ(sum, 6);
    // Awaiting a task that has already finished does not suspend.
    EXPECT_TRUE(Collect(task, &sum).IsDone());
}

}
