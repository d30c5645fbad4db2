/*
 * Fills a fixed set of day slots and leading fillers for one month, by switching objects on and
 * off instead of creating them. On creation it can show the current month; later calls to
 * DisplayMonth reuse the same slots.
 */
#include "presentation/controls/PavroCalendar.h"

#include "core/time/PavroDateTime.h"
#include "engine/text/Label.h"

namespace PavroKit {

using Engine::DateTime;

ENGINE_DESCRIBE(PavroCalnderSlot) {
    ENGINE_FIELD(dayTXT);
}

void PavroCalnderSlot::SetDate(int newYear, int newMonth, int newDay) {
    year = newYear;
    month = newMonth;
    day = newDay;
    dayTXT->SetText(std::to_string(day));
}

ENGINE_DESCRIBE(PavroCalendar) {
    ENGINE_FIELD(monthNameTXT);
    ENGINE_FIELD(slots);
    ENGINE_FIELD(initialEmptyslots);
    ENGINE_FIELD(autoDisplayCurrentMonthOnAwake);
    ENGINE_FIELD(calenderDayOne);
}

ENGINE_DESCRIBE(PavroCalender) {}

void PavroCalendar::OnCreated() {
    if (autoDisplayCurrentMonthOnAwake) {
        const DateTime today = PavroDateTime::Today();
        DisplayMonth(today.Year(), today.Month());
    }
}

void PavroCalendar::DisplayMonth(int year, int month) {
    const DateTime first(year, month, 1);
    curMonthDaysCount = DateTime::DaysInMonth(first.Year(), first.Month());
    monthNameTXT->SetText(first.ToString("MMMM"));

    // Slot i holds day i + 1. Slots past the month's end are hidden and keep their old date.
    for (int i = 0; i < std::ssize(slots); ++i) {
        const bool inMonth = i < curMonthDaysCount;
        if (inMonth)
            slots[i]->SetDate(first.Year(), first.Month(), i + 1);
        slots[i]->Owner()->SetActive(inMonth);
    }

    constexpr int week = 7;
    // Adding a week before the remainder keeps it from going negative. With weeks from Monday, a
    // month that starts on a Sunday gets 6 fillers, and one that starts on a Monday none.
    const int fillers = (static_cast<int>(first.DayOfWeek()) - static_cast<int>(calenderDayOne) + week) % week;
    for (int i = 0; i < std::ssize(initialEmptyslots); ++i)
        initialEmptyslots[i]->SetActive(i < fillers);
}

}
