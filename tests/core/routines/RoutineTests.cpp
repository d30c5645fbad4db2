/*
 * Checks timed callbacks, awaitable waits and the priority queue by stepping the app by hand and
 * comparing what was called, and in which order. The first two depend on how much time each step
 * adds; the queue depends on steps and on items reporting that they have finished.
 */
#include "core/routines/CompactCouroutines.h"
#include "core/routines/PavroQueues.h"
#include "core/routines/PavroTasker.h"
#include "kit/TestApp.h"

namespace RoutineFixtures {

using namespace PavroKit;
using Testing::TestApp;

TEST(CompactCouroutines, ReportProgressFromZeroToExactlyOne) {
    // Each row is delay, duration and calls, with a dot before each frame of 0.25 s. With no
    // duration it all runs inside the starting call, with a single progress of 1. In the last row
    // the delay uses up the first frame, and 0.25 s then overshoots 0.2 s but is still reported as
    // 1.
    const std::tuple<float, float, std::string_view> cases[] = {
        {0, 0, "<1 >.."}, {0.001f, 0.5f, "<0 .0.5 .1 >"}, {0.25f, 0.2f, ".<0 .1 >"}};
    for (const auto& [delay, duration, expected] : cases) {
        TestApp app;
        std::string calls;
        CompactCouroutines::StartCompactCoroutine(
            delay, duration, false, [&](float t) { calls += fmt::format("{} ", t); }, [&] { calls += '<'; },
            [&] { calls += '>'; });
        for (int frame = 0; frame < 2; ++frame) {
            calls += '.';
            app.Step(1, 0.25f);
        }
        EXPECT_EQ(calls, expected);
    }
}

TEST(PavroTasker, WaitsOnItsClockAndEndsQuietlyWhenCancelled) {
    TestApp app;
    // Scaled time now stands still, so only the unscaled wait can run out.
    Time::SetScale(0);
    EXPECT_TRUE(PavroTasker::Wait(0).IsDone());

    CancellationSource source;
    const Task frozen = PavroTasker::Wait(0.1f, source.Token());
    const Task real = PavroTasker::WaitUnscaled(0.1f);
    app.RunFor(0.2f);
    EXPECT_TRUE(real.IsDone());
    source.Cancel();
    // Cancelling doesn't end the task on the spot; it is done after the next step.
    EXPECT_FALSE(frozen.IsDone());
    app.Step();
    EXPECT_TRUE(frozen.IsDone());
}

struct Announcement : Engine::Tracked, IPavroQueueable {
    Announcement(int priority, std::string& performed) : priority(priority), performed(performed) {}

    int Priority() const override { return priority; }
    void QueueablePerform() override { performed += std::to_string(priority); }

    int priority;
    std::string& performed;
};

TEST(PavroQueues, PerformOneAtATimeByPriorityAndDropItemsWhoseOwnerIsGone) {
    TestApp app;
    app.Step();
    std::string performed;
    Announcement one(1, performed), three(3, performed), five(5, performed), seven(7, performed), nine(9, performed);
    const auto owner = SceneObject::Create("Owner");
    three.TieTo(*owner);
    five.TieTo(*owner);

    // The lowest number goes first, whatever the order of the calls, and not before a step.
    for (Announcement* item : {&five, &one, &three})
        PavroQueues::Enqueue(item);
    EXPECT_EQ(performed, "");
    app.Step();
    // Nine has to wait, as one is performing until it says it has concluded. Three then follows at
    // once, without a step.
    PavroQueues::Enqueue(&nine);
    app.Step();
    EXPECT_EQ(performed, "1");
    one.OnQueueableConcludedPerformance();
    EXPECT_EQ(performed, "13");

    Engine::Destroy(owner);
    app.Step();
    // Three never concluded, but its owner is gone and no longer holds up the queue. Five went
    // with the same owner, and seven passes nine, which was queued earlier.
    PavroQueues::Enqueue(&seven);
    app.Step();
    EXPECT_EQ(performed, "137");
}

}
