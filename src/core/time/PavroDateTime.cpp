/*
 * Keeps the date of the first opening and turns seconds into countdown text. The date lives both
 * in global state and in the store: `Initialize` reads it back or stores the current time, so
 * `FirstOpen` has nothing useful to give before that. `GetTimeString` walks from the largest unit
 * to the smallest and takes each unit's count out of the rest.
 */
#include "core/time/PavroDateTime.h"

#include "engine/storage/Store.h"

namespace PavroKit {

namespace {

constexpr std::string_view firstOpenKey = "PAVRO_DATETIME_FIRST_OPEN";

struct State {
    Engine::DateTime firstOpen;
};

void StoreDate(std::string_view key, Engine::DateTime date) {
    // The text holds whole seconds, so a date that is read back has lost its fraction.
    Engine::Store::SetString(key, date.ToString("MM/dd/yyyy HH:mm:ss"));
}

// Time strings are worked out in whole microseconds, so that every remainder is exact.
constexpr std::int64_t second = 1'000'000;
constexpr std::int64_t day = 86400 * second;

struct Unit {
    std::int64_t length;
    std::string_view letter;
};

// Indexed by the value of `TimeUnit`, so both must keep the same order.
constexpr std::array<Unit, 8> units{{{second / 1000, "ms"},
                                     {second, "s"},
                                     {60 * second, "m"},
                                     {3600 * second, "h"},
                                     {day, "d"},
                                     {7 * day, "w"},
                                     {28 * day, "m"},
                                     {365 * day, "y"}}};

// The clamp, which also catches infinities, keeps the product within 1e18, and a signed 64-bit
// number holds about 9.2e18.
std::int64_t ToMicroseconds(double seconds) {
    constexpr double longest = 1e12;
    return std::isnan(seconds) ? 0 : std::llround(std::clamp(seconds, -longest, longest) * second);
}

// Plain division drops the fraction towards zero. Taking off 1 for a negative remainder rounds
// down instead: -1500 by 1000 gives -1 - 1 = -2.
std::int64_t DivideDown(std::int64_t time, std::int64_t length) {
    return time / length - (time % length < 0);
}

std::int64_t DivideUp(std::int64_t time, std::int64_t length) {
    return -DivideDown(-time, length);
}

}

ENGINE_DESCRIBE(TimeSpanSimple) {
    ENGINE_FIELD(Seconds);
    ENGINE_FIELD(Minutes);
    ENGINE_FIELD(Hours);
    ENGINE_FIELD(Days);
}

void PavroDateTime::Initialize() {
    Engine::Global<State>().firstOpen = LoadOrStoreDate(firstOpenKey, Now());
}

Engine::DateTime PavroDateTime::FirstOpen() {
    return Engine::Global<State>().firstOpen;
}

void PavroDateTime::SetFirstOpen(Engine::DateTime date) {
    Engine::Global<State>().firstOpen = date;
    StoreDate(firstOpenKey, date);
}

Engine::DateTime PavroDateTime::LoadOrStoreDate(std::string_view key, Engine::DateTime fallback) {
    if (const auto stored = Engine::DateTime::Parse(Engine::Store::GetString(key)))
        return *stored;
    StoreDate(key, fallback);
    return fallback;
}

void PavroDateTime::GetTimeString(std::string& builder, double seconds, TimeUnit minUnit, TimeUnit maxUnit,
                                  bool isCountingDown, bool lettersFormat) {
    builder.clear();
    // Both ends are held inside the table. A largest unit below the smallest skips the loop and
    // leaves the text empty.
    const int largest = std::min(static_cast<int>(maxUnit), static_cast<int>(TimeUnit::Year));
    const int smallest = std::max(static_cast<int>(minUnit), static_cast<int>(TimeUnit::Millisecond));

    std::int64_t rest = ToMicroseconds(seconds);
    for (int index = largest; index >= smallest; --index) {
        const auto [length, letter] = units[index];
        std::int64_t count = DivideDown(rest, length);
        rest -= count * length;

        // Rounding the smallest unit up may fill this one.
        const std::int64_t step = units[smallest].length;
        // With minutes and seconds, 59.5 seconds round up to 60, which fills a minute: the count
        // becomes 1, the rest 0 and the text "01:00" instead of "00:60".
        if (isCountingDown && DivideUp(rest, step) * step >= length) {
            ++count;
            rest = 0;
        }

        const auto out = std::back_inserter(builder);
        const bool isLast = index == smallest;
        // In letters, zeros are dropped only until something is written: 3605 seconds from hours
        // down give "1h 0m 5s".
        if (!lettersFormat)
            fmt::format_to(out, "{}{:02}{}", count < 0 ? "-" : "", std::abs(count), isLast ? "" : ":");
        else if (count > 0 || !builder.empty())
            fmt::format_to(out, "{}{}{}", count, letter, isLast ? "" : " ");
    }
}

}
