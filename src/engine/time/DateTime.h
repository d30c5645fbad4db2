#pragma once

namespace Engine {

/// A signed length of time, to the microsecond. Lengths beyond 10,000 years are cut to that.
class TimeSpan {
public:
    TimeSpan() = default;
    TimeSpan(int days, int hours, int minutes, int seconds);

    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400); }

    double TotalSeconds() const { return static_cast<double>(microseconds) / 1e6; }
    double TotalMinutes() const { return TotalSeconds() / 60; }
    double TotalHours() const { return TotalSeconds() / 3600; }
    double TotalDays() const { return TotalSeconds() / 86400; }

    // The whole parts, as a clock would show them; all have the span's sign.
    int Days() const { return static_cast<int>(WholeSeconds() / 86400); }
    int Hours() const { return static_cast<int>(WholeSeconds() / 3600 % 24); }
    int Minutes() const { return static_cast<int>(WholeSeconds() / 60 % 60); }
    int Seconds() const { return static_cast<int>(WholeSeconds() % 60); }

    TimeSpan operator+(TimeSpan other) const { return TimeSpan(microseconds + other.microseconds); }
    TimeSpan operator-(TimeSpan other) const { return TimeSpan(microseconds - other.microseconds); }
    TimeSpan operator-() const { return TimeSpan(-microseconds); }
    TimeSpan operator*(double factor) const { return FromSeconds(TotalSeconds() * factor); }
    auto operator<=>(const TimeSpan&) const = default;

private:
    explicit TimeSpan(int64_t microseconds);
    int64_t WholeSeconds() const { return microseconds / 1'000'000; }

    int64_t microseconds = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A calendar date and a time of day, with no time zone. It starts as, and never goes below, midnight of 1 January of
/// the year 1; it never passes the year 9999.
class DateTime {
public:
    DateTime() = default;
    /// Parts that are out of range carry over: month 13 is January of the next year.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// Reads what `ToString()` writes, also with a 24-hour clock or no time, and "2024-03-09 17:05:00".
    static std::optional<DateTime> Parse(std::string_view text);
    static int DaysInMonth(int year, int month);
    /// "January" for 1; empty for a number that is no month.
    static std::string_view MonthName(int month);
    /// "Jan" for 1.
    static std::string_view ShortMonthName(int month) { return MonthName(month).substr(0, 3); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return sinceYearOne.Hours(); }
    int Minute() const { return sinceYearOne.Minutes(); }
    int Second() const { return sinceYearOne.Seconds(); }
    Engine::DayOfWeek DayOfWeek() const;
    /// Midnight at the start of this day.
    DateTime Date() const;

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int months) const;

    /// "3/9/2024 5:05:00 PM".
    std::string ToString() const { return ToString("M/d/yyyy h:mm:ss tt"); }
    /// Replaces runs of y, M, d, H, h, m, s and t: "MMMM" is the month's name, "MMM" its short name, "dd" the day with
    /// two digits, "tt" AM or PM.
    std::string ToString(std::string_view pattern) const;

    DateTime operator+(TimeSpan span) const { return DateTime(sinceYearOne + span); }
    DateTime operator-(TimeSpan span) const { return DateTime(sinceYearOne - span); }
    TimeSpan operator-(DateTime earlier) const { return sinceYearOne - earlier.sinceYearOne; }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(TimeSpan elapsed);

    TimeSpan sinceYearOne;
};

/// The device's date and time.
class WallClock {
public:
    /// In the device's time zone.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }

    /// Detaches the clock from the device for this launch: local and universal time both read `now`, and from then on
    /// only `Advance` moves them.
    static void Set(DateTime now);
    /// Does nothing while the clock follows the device.
    static void Advance(double seconds);
};

}
