#pragma once

#include "core/Core.h"
#include "engine/time/DateTime.h"

namespace Engine {
class Label;
}

namespace PavroKit {

/// One day of a calendar.
class PavroCalnderSlot : public Component {
    ENGINE_TYPE(PavroCalnderSlot, Component);

public:
    virtual void SetDate(int newYear, int newMonth, int newDay);

    int Year() const { return year; }
    int Month() const { return month; }
    int Day() const { return day; }

protected:
    Ref<Engine::Label> dayTXT;

    int year = 0;
    int month = 0;
    int day = 0;
};

/// A month in a grid: six fillers that push the first day to its weekday, then 31 day slots.
class PavroCalendar : public Component {
    ENGINE_TYPE(PavroCalendar, Component);

public:
    void DisplayMonth(int year, int month);
    int CurMonthDaysCount() const { return curMonthDaysCount; }

protected:
    void OnCreated() override;

private:
    Ref<Engine::Label> monthNameTXT;
    std::vector<Ref<PavroCalnderSlot>> slots;
    std::vector<Ref<SceneObject>> initialEmptyslots;
    bool autoDisplayCurrentMonthOnAwake = true;
    Engine::DayOfWeek calenderDayOne = Engine::DayOfWeek::Monday;

    int curMonthDaysCount = 0;
};

/// The same calendar under its older name.
class PavroCalender final : public PavroCalendar {
    ENGINE_TYPE(PavroCalender, PavroCalendar);
};

}
