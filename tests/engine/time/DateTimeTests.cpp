/*
 * Checks the calendar arithmetic and text forms of DateTime, then the WallClock that hands out
 * such times. The clock follows the system's time until it is set, and from then on moves with the
 * frames that TestApp steps.
 */
#include "engine/time/DateTime.h"
#include "kit/TestApp.h"

namespace {

using namespace Engine;

TEST(DateTime, RoundTripsToTheSecond) {
    const std::pair<DateTime, const char*> cases[] = {{{2024, 2, 29, 17, 5, 9}, "2/29/2024 5:05:09 PM"},
                                                      {{2025, 12, 31}, "12/31/2025 12:00:00 AM"},
                                                      {{2025, 1, 1, 12}, "1/1/2025 12:00:00 PM"},
                                                      {{}, "1/1/0001 12:00:00 AM"}};
    for (const auto& [time, text] : cases) {
        // Text has whole seconds and cuts the rest off: 9.9 seconds still reads 09 rather than
        // rounding to 10.
        EXPECT_EQ(time.AddSeconds(0.9).ToString(), text);
        EXPECT_EQ(DateTime::Parse(text), time);
    }
    EXPECT_EQ(DateTime::Parse("2024-03-09 17:05:00"), DateTime(2024, 3, 9, 17, 5));
    for (const char* bad : {"", "soon", "2/30/2024", "13/1/2024", "1/1/2024 24:00:00", "1/1/2024 13:00:00 PM",
                            "1/1/2024 1:00:00 x", "1/2147483647/2024", "1/1/99999999999"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTime, KnowsTheCalendar) {
    const DateTime time(2024, 1, 31, 8);
    EXPECT_EQ(time.DayOfWeek(), DayOfWeek::Wednesday);
    // A day that the target month lacks becomes that month's last: January 31 gives February 29,
    // and 14 months back gives November 30.
    EXPECT_EQ(time.AddMonths(1), DateTime(2024, 2, 29, 8));
    EXPECT_EQ(time.AddMonths(-14), DateTime(2022, 11, 30, 8));
    EXPECT_EQ(time.ToString("MMMM, MMM dd"), "January, Jan 31");
    EXPECT_EQ((time - DateTime(2023, 12, 31, 20)).TotalDays(), 30.5);
    // Sums beyond the calendar stop at its ends instead of overflowing.
    EXPECT_EQ(time.AddDays(1e300).Year(), 9999);
    EXPECT_EQ(time.AddDays(-1e300), DateTime());
}

TEST(WallClock, OnceSetMovesWithTheFrames) {
    Testing::TestApp app;
    // Before Set, advancing has no effect, so the result must still match the system clock.
    WallClock::Advance(1e9);
    EXPECT_NEAR((WallClock::UtcNow() - DateTime(1970, 1, 1)).TotalSeconds(), std::time(nullptr), 60);

    WallClock::Set({2024, 2, 28, 23, 59, 59});
    // Four quarters add up to exactly one second in binary, so the comparison with midnight can be
    // exact.
    app.Step(4, 0.25f);
    EXPECT_EQ(WallClock::Now(), DateTime(2024, 2, 29));
}

}
