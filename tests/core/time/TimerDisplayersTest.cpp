/*
 * Checks the labels that show a timer's time, one wired straight to its timer and others that look
 * theirs up by id. The text is compared after time has run or after the steps a lookup needs.
 */
#include "core/time/TimerDisplayers.h"
#include "engine/text/Label.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using Testing::TestApp;

namespace {

TEST(TimerDisplayers, ALabelFollowsItsTimerToTheLimit) {
    TestApp app;
    const auto timer = app.Spawn<Timer>(R"(
components:
  - !Engine::Label {}
  - !PavroKit::Timer { countdown: true }
  - !PavroKit::TimerDisplayer { timer: '@', timeTXT: '@', maxUnit: Minute })");
    const auto label = timer->GetComponent<Engine::Label>();
    timer->SetTime(2.5);
    timer->StartTimer();
    // The label is right as soon as the timer starts, without a step. Counting down rounds up, so
    // 2.5 s shows as 3, and the 1.5 s left a second later as 2.
    EXPECT_EQ(label->Text(), "00:03");
    app.RunFor(1);
    EXPECT_EQ(label->Text(), "00:02");
    app.RunFor(2);
    EXPECT_EQ(label->Text(), "00:00");
}

TEST(TimerDisplayers, AWallClockTimerIsFoundByIDAndShownByType) {
    // Fixes the wall clock before start-up, so the cycle begins at a known moment with its whole
    // hour ahead.
    TestApp app({.beforeStart = [] { Engine::WallClock::Set({2024, 3, 9}); }});
    app.Spawn("components: [!PavroKit::TimedActionCycle { id: shop, cycleDuration: { Hours: 1 }, useGameFirstOpenDate: "
              "false }]");
    // The type decides which unit takes the whole hour: 60 minutes without an hours field, or 3600
    // seconds alone.
    for (const auto& [type, text] : {std::pair("HoursMinutesSeconds", "01:00:00"),
                                     {"MinutesSeconds", "60:00"},
                                     {"Seconds", "3600"},
                                     {"Hours", ""}}) {
        const auto label =
            app.Spawn<Engine::Label>(fmt::format("components: [!Engine::Label {{}}, !PavroKit::GenericTimerDisplayer "
                                                 "{{ timerID: shop, timerType: {}, timeTXT: '@' }}]",
                                                 type));
        app.Step(2);
        EXPECT_EQ(label->Text(), text);
    }
}

}
