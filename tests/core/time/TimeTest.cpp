/*
 * Checks how seconds become text and how timers behave on the wall clock and on game time. The
 * wall-clock tests set the date before each start, so moving launchTime and restarting plays the
 * part of time that passed while the app was closed. Cycles keep their state in the store under
 * their id, which lets a new object go on where an earlier one left off. The countdown test steps
 * game time instead.
 */
#include "core/time/Timers.h"
#include "engine/storage/Store.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using Engine::DateTime;
using Engine::Store;
using Engine::WallClock;
using Testing::TestApp;

namespace {

TEST(TimeString, SplitsRoundsAndCarries) {
    using enum TimeUnit;
    constexpr bool down = true;
    constexpr bool up = false;
    // Counting down rounds the smallest unit up and carries: 59.2 s becomes 60 and so 01:00, while
    // 59.5 s counting up is cut to 59. Negative and NaN input reads as zero. In the row of 365 +
    // 29 days a month is 28 days, which leaves no week and one day.
    const struct {
        double seconds;
        TimeUnit smallest;
        // The largest unit takes all that bigger ones would hold, so 7200.5 s shown in seconds
        // alone gives 7201. If it is smaller than the smallest unit, the text comes out empty.
        TimeUnit largest;
        bool countingDown;
        const char* digits;
        // Leading units that are zero are left out here, though the digits keep them: 125 s is 2m
        // 5s against 00:02:05.
        const char* letters;
    } cases[] = {
        {3725, Second, Hour, up, "01:02:05", "1h 2m 5s"},
        {125, Second, Hour, up, "00:02:05", "2m 5s"},
        {0, Second, Hour, down, "00:00:00", ""},
        {59.5, Second, Minute, up, "00:59", "59s"},
        {59.2, Second, Minute, down, "01:00", "1m 0s"},
        {31, Second, Minute, down, "00:31", "31s"},
        {3660, Second, Hour, up, "01:01:00", "1h 1m 0s"},
        {3599.5, Second, Hour, down, "01:00:00", "1h 0m 0s"},
        {3570, Minute, Hour, down, "01:00", "1h 0m"},
        {5.25, Millisecond, Second, down, "05:250", "5s 250ms"},
        {5.3, Millisecond, Second, up, "05:300", "5s 300ms"},
        {7200.5, Second, Second, down, "7201", "7201s"},
        {(365 + 29) * 86400.0, Day, Year, up, "01:01:00:01", "1y 1m 0w 1d"},
        {-0.01, Second, Minute, down, "00:00", ""},
        {NAN, Second, Minute, down, "00:00", ""},
        {5, Hour, Second, up, "", ""},
    };
    // Starts with old content and is used for all rows, so a call that failed to replace the text
    // would show.
    std::string text = "old";
    for (const auto& [seconds, smallest, largest, countingDown, digits, letters] : cases) {
        PavroDateTime::GetTimeString(text, seconds, smallest, largest, countingDown, false);
        EXPECT_EQ(text, digits) << seconds;
        PavroDateTime::GetTimeString(text, seconds, smallest, largest, countingDown, true);
        EXPECT_EQ(text, letters) << seconds;
    }
}

class WallClockTime : public testing::Test {
protected:
    Ref<TimedActionCycle> SpawnCycle(std::string_view duration) {
        // Spawned inactive, so that the handler is in place before the cycle wakes; a cycle that
        // catches up on waking would otherwise go uncounted.
        const auto cycle = app.Spawn<TimedActionCycle>(fmt::format(
            "{{ active: false, components: [!PavroKit::TimedActionCycle {{ id: shop, cycleDuration: {} }}] }}",
            duration));
        cycle->OnNewCycleStarted.Add([this] { ++cycles; });
        cycle->Owner()->SetActive(true);
        return cycle;
    }

    DateTime launchTime{2024, 3, 9, 17, 5};
    int cycles = 0;
    // Has to come after launchTime and cycles: members are built in the order of declaration, and
    // the start-up callback reads launchTime. The callback runs again on each restart.
    TestApp app{{.hooks = {&PavroDateTime::Initialize}, .beforeStart = [this] { WallClock::Set(launchTime); }}};
};

TEST_F(WallClockTime, TheFirstOpenDateIsKeptUnlessItIsUnreadable) {
    launchTime = launchTime.AddDays(2.5);
    app.Restart();
    EXPECT_EQ(Store::GetString("PAVRO_DATETIME_FIRST_OPEN"), "03/09/2024 17:05:00");
    EXPECT_EQ(PavroDateTime::DaysSinceFirstLogin(), 2.5);
    EXPECT_EQ(PavroDateTime::FullDaysSinceFirstLogin(), 2);

    // Text that can't be read as a date is replaced by the date of the current launch.
    Store::SetString("PAVRO_DATETIME_FIRST_OPEN", "soon");
    app.Restart();
    EXPECT_EQ(PavroDateTime::FirstOpen(), launchTime);
}

TEST_F(WallClockTime, ACycleCatchesUpOnceAndKeepsItsBoundaries) {
    SpawnCycle("{ Hours: 1 }");
    // In 3.5 hours three boundaries of an hourly cycle pass, but only one new cycle is reported.
    // The remaining half hour is the 1800 s checked below.
    launchTime = launchTime.AddHours(3.5);
    app.Restart();

    const auto cycle = SpawnCycle("{ Hours: 1 }");
    app.Step(2);
    EXPECT_EQ(cycles, 1);
    EXPECT_NEAR(cycle->CurrentTime(), 1800, 0.1);

    // One second more than the half hour that was left, so exactly one more boundary is crossed.
    WallClock::Advance(1801);
    app.Step(2);
    EXPECT_EQ(cycles, 2);
    // The stored date is still the first start, so boundaries stay on whole hours from 17:05 and
    // don't drift with late launches.
    EXPECT_EQ(Store::GetString("PAVRO_TIMED_ACTION_CYCLE_START_DATE_shop"), "03/09/2024 17:05:00");
}

TEST_F(WallClockTime, AnIDBelongsToItsFirstTimerWhileThatLives) {
    const auto first = SpawnCycle("{}");
    SpawnCycle("{}");
    EXPECT_EQ(Timers::TryGetTimer("shop"), first);

    Engine::Destroy(first->Owner());
    app.Step(2);
    // The second timer was turned away when it was spawned and doesn't inherit the id; only a
    // timer spawned later gets it.
    EXPECT_FALSE(Timers::TryGetTimer("shop"));
    const auto third = SpawnCycle("{}");
    EXPECT_EQ(Timers::TryGetTimer("shop"), third);
    EXPECT_EQ(cycles, 0) << "a cycle without a duration never starts another";
}

TEST(Timer, ACountdownStopsExactlyAtItsLimitAndACountUpWithoutOneGoesOn) {
    TestApp app;
    const auto down = app.Spawn<Timer>("components: [!PavroKit::Timer { countdown: true }]");
    const auto up = app.Spawn<Timer>("components: [!PavroKit::Timer {}]");
    std::string events;
    down->OnPause.Add([&] { events += "pause "; });
    down->OnReachedLimit.Add([&] { events += "limit"; });
    // Not a whole number of steps, as 60 of them make 1 s. The last step overshoots, so exactly 0
    // shows that the time is held at the limit.
    down->SetTime(0.51);
    down->StartTimer();
    up->StartTimer();

    app.Step(60);
    EXPECT_EQ(events, "pause limit");
    EXPECT_EQ(down->GetTime(), 0);
    EXPECT_NEAR(up->GetTime(), 1, 1e-4);
}

}
