#pragma once

#include "core/Core.h"
#include "engine/time/DateTime.h"

namespace PavroKit {

/// A month is 28 days and a year 365.
enum class TimeUnit { Millisecond = 0, Second = 1, Minute = 2, Hour = 3, Day = 4, Week = 5, Month = 6, Year = 7 };

/// A duration as content writes it: `{ Hours: 1, Minutes: 30 }`.
class TimeSpanSimple {
    ENGINE_RECORD(TimeSpanSimple);

public:
    TimeSpanSimple() = default;
    TimeSpanSimple(int seconds, int minutes, int hours, int days)
        : Seconds(seconds), Minutes(minutes), Hours(hours), Days(days) {}

    Engine::TimeSpan TimeSpan() const { return {Days, Hours, Minutes, Seconds}; }

    int Seconds = 0;
    int Minutes = 0;
    int Hours = 0;
    int Days = 0;
};

}

namespace Engine {

/// A duration is held to a range in seconds; one brought inside is written as seconds alone.
template <>
struct RangeOf<PavroKit::TimeSpanSimple> {
    static std::optional<double> Get(const PavroKit::TimeSpanSimple& span) { return span.TimeSpan().TotalSeconds(); }
    static void Set(PavroKit::TimeSpanSimple& span, double seconds) { span = {static_cast<int>(seconds), 0, 0, 0}; }
    static double Held(double end) { return end; }
    static constexpr std::string_view unit = " s";
};

}

namespace PavroKit {

/// The device's date and time, the day the game was first opened, and the text of every countdown.
class PavroDateTime {
public:
    /// Start-up hook, after code load.
    static void Initialize();

    static Engine::DateTime Now() { return Engine::WallClock::Now(); }
    static Engine::DateTime Today() { return Engine::WallClock::Today(); }

    static Engine::DateTime FirstOpen();
    static void SetFirstOpen(Engine::DateTime date);
    static double DaysSinceFirstLogin() { return (Now() - FirstOpen()).TotalDays(); }
    static int FullDaysSinceFirstLogin() { return Math::ToInt(DaysSinceFirstLogin()); }

    /// The date that is stored under `key`. When there is none, or it cannot be read, `fallback` becomes that date.
    static Engine::DateTime LoadOrStoreDate(std::string_view key, Engine::DateTime fallback);

    /// Replaces the text of `builder` with "01:02:05", or with "1h 2m 5s", which leaves out leading zeros.
    /// Counting down rounds the smallest unit up.
    static void GetTimeString(std::string& builder, double seconds, TimeUnit minUnit, TimeUnit maxUnit,
                              bool isCountingDown, bool lettersFormat);
};

}
