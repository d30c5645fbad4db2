/*
 * Keeps a date as microseconds since the start of year one, and works out the year, month and
 * other parts from that count when asked. Spans and dates are clamped to the years 1 to 9999.
 * Month and day numbers out of range carry over into their neighbours, which parsing uses to
 * detect dates that do not exist. The wall clock follows the system until a time is set, and then
 * moves only when told to.
 */
#include "engine/time/DateTime.h"

#include "engine/loop/Global.h"
#include "engine/text/Format.h"

#include <chrono>
#include <ctime>

namespace Engine {

namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days yearOne = chrono::year(1) / 1 / 1;
// One microsecond short of the year 10000, so the last date still has a year of four digits.
constexpr int64_t LongestSpan =
    chrono::microseconds(chrono::sys_days(chrono::year(10000) / 1 / 1) - yearOne).count() - 1;

constexpr std::string_view MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

chrono::year_month MonthOf(int year, int month) {
    // Month 14 of 2024 gives 2024 * 12 + 13 = 24301, which is February 2025; month 0 gives the
    // December before. The lower bound also keeps the remainder from being negative.
    const int64_t sinceYearZero = std::clamp<int64_t>(int64_t{year} * 12 + month - 1, 12, 9999 * 12 + 11);
    return chrono::year(static_cast<int>(sinceYearZero / 12)) / static_cast<int>(sinceYearZero % 12 + 1);
}

chrono::year_month_day CalendarDay(TimeSpan sinceYearOne) {
    return yearOne + chrono::days(sinceYearOne.Days());
}

/// What a run of `count` equal letters in a pattern stands for.
std::string Field(const DateTime& time, char letter, size_t count) {
    const auto padded = [count](int number) { return fmt::format("{:0{}}", number, count); };
    switch (letter) {
    case 'y': return padded(count <= 2 ? time.Year() % 100 : time.Year());
    case 'M':
        if (count <= 2)
            return padded(time.Month());
        return std::string(count == 3 ? DateTime::ShortMonthName(time.Month()) : DateTime::MonthName(time.Month()));
    case 'd': return padded(time.Day());
    case 'H': return padded(time.Hour());
    // Hour 0 gives 12, 12 stays 12, and 13 gives 1.
    case 'h': return padded((time.Hour() + 11) % 12 + 1);
    case 'm': return padded(time.Minute());
    case 's': return padded(time.Second());
    case 't': return time.Hour() < 12 ? "AM" : "PM";
    default: return std::string(count, letter);
    }
}

/// Reads three short numbers joined by `separator` off the front of `text`, which is left alone if they are not there.
std::optional<std::array<int, 3>> TakeTriple(std::string_view& text, char separator) {
    std::string_view rest = text;
    std::array<int, 3> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (!rest.starts_with(separator))
                return std::nullopt;
            rest.remove_prefix(1);
        }
        const std::string_view digits = rest.substr(0, rest.find_first_not_of("0123456789"));
        const auto number = Format::ParseInt(digits);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
        rest.remove_prefix(digits.size());
    }
    // Written back only once all three are read, so that a caller can try another separator on the
    // same text.
    text = Format::Trim(rest);
    return numbers;
}

std::optional<DateTime> TakeDate(std::string_view& text) {
    auto parts = TakeTriple(text, '-');
    // Slashes mean month first: 3/15/2024 becomes 2024, 3, 15.
    if (const auto monthFirst = parts ? std::nullopt : TakeTriple(text, '/'))
        parts = {(*monthFirst)[2], (*monthFirst)[0], (*monthFirst)[1]};
    if (!parts)
        return std::nullopt;
    const auto [year, month, day] = *parts;
    const DateTime date(year, month, day);
    // 30 February 2023 has become 2 March by now, so the month no longer agrees.
    const bool exists = date.Year() == year && date.Month() == month && date.Day() == day;
    return exists ? std::optional(date) : std::nullopt;
}

std::optional<TimeSpan> ParseTimeOfDay(std::string_view text) {
    if (text.empty())
        return TimeSpan();
    const auto parts = TakeTriple(text, ':');
    if (!parts)
        return std::nullopt;
    auto [hour, minute, second] = *parts;
    // 12 AM becomes 0 and 12 PM stays 12. Next to AM or PM, an hour above 12 is refused.
    if ((text == "AM" || text == "PM") && hour <= 12)
        hour = hour % 12 + (text == "PM" ? 12 : 0);
    else if (!text.empty())
        return std::nullopt;
    return hour < 24 && minute < 60 && second < 60 ? std::optional(TimeSpan(0, hour, minute, second)) : std::nullopt;
}

struct WallClockState {
    std::optional<DateTime> setTime;
};

}

TimeSpan::TimeSpan(int64_t microseconds) : microseconds(std::clamp(microseconds, -LongestSpan, LongestSpan)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : TimeSpan(FromSeconds(days * 86400.0 + hours * 3600.0 + minutes * 60.0 + seconds)) {}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // NaN would pass through the clamp below, and converting it to an integer is undefined.
    if (std::isnan(seconds))
        return {};
    // The whole seconds are scaled as an integer: a double cannot count microseconds across centuries.
    double whole = 0;
    // The bound of 1e12 seconds is 1e18 microseconds, which an `int64_t` still holds; the
    // constructor then narrows that to the longest span.
    const double fraction = std::modf(std::clamp(seconds, -1e12, 1e12), &whole);
    return TimeSpan(static_cast<int64_t>(whole) * 1'000'000 + std::llround(fraction * 1e6));
}

DateTime::DateTime(TimeSpan elapsed) : sinceYearOne(std::max(elapsed, TimeSpan())) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // One day is taken off the month's start because days count from 1. The day is added as a
    // span, so 32 January becomes 1 February.
    const auto daysToMonth = static_cast<int>((chrono::sys_days(MonthOf(year, month) / 1) - yearOne).count());
    *this = DateTime(TimeSpan(daysToMonth - 1, 0, 0, 0) + TimeSpan(day, hour, minute, second));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    text = Format::Trim(text);
    // Moves `text` past the date, so it has to run before the time is read. A date alone means
    // midnight.
    const auto date = TakeDate(text);
    const auto time = ParseTimeOfDay(text.starts_with('T') ? text.substr(1) : text);
    return date && time ? std::optional(*date + *time) : std::nullopt;
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(unsigned{(MonthOf(year, month) / chrono::last).day()});
}

std::string_view DateTime::MonthName(int month) {
    return month >= 1 && month <= 12 ? MonthNames[month - 1] : "";
}

int DateTime::Year() const {
    return int{CalendarDay(sinceYearOne).year()};
}

int DateTime::Month() const {
    return static_cast<int>(unsigned{CalendarDay(sinceYearOne).month()});
}

int DateTime::Day() const {
    return static_cast<int>(unsigned{CalendarDay(sinceYearOne).day()});
}

DayOfWeek DateTime::DayOfWeek() const {
    return static_cast<Engine::DayOfWeek>(chrono::weekday(CalendarDay(sinceYearOne)).c_encoding());
}

DateTime DateTime::Date() const {
    return DateTime(TimeSpan(sinceYearOne.Days(), 0, 0, 0));
}

DateTime DateTime::AddMonths(int months) const {
    const int year = Year() + months / 12;
    // Quotient and remainder share their sign, and this may lie outside 1 to 12, which `MonthOf`
    // carries over: November plus 3 is month 14, the next February.
    const int month = Month() + months % 12;
    // 31 January plus one month gives the last day of February. The time of day is added back at
    // the end.
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + (*this - Date());
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        // A run that reaches the end gives `npos`, the largest `size_t`, which the minimum turns
        // into the length that is left.
        const size_t count = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        text += Field(*this, pattern.front(), count);
        pattern.remove_prefix(count);
    }
    return text;
}

DateTime WallClock::Now() {
    // A set time is returned as it stands, here and in `UtcNow`, with no time zone applied.
    if (const auto& setTime = Global<WallClockState>().setTime)
        return *setTime;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset is in seconds east of UTC and is the one in force at this moment, summer time
    // included.
    return UtcNow().AddSeconds(static_cast<double>(local.tm_gmtoff));
}

DateTime WallClock::UtcNow() {
    if (const auto& setTime = Global<WallClockState>().setTime)
        return *setTime;
    const chrono::duration<double> sinceEpoch = chrono::system_clock::now().time_since_epoch();
    return DateTime(1970, 1, 1).AddSeconds(sinceEpoch.count());
}

void WallClock::Set(DateTime now) {
    Global<WallClockState>().setTime = now;
}

void WallClock::Advance(double seconds) {
    // While no time is set this does nothing, as the system's clock moves by itself.
    if (auto& setTime = Global<WallClockState>().setTime)
        setTime = setTime->AddSeconds(seconds);
}

}
