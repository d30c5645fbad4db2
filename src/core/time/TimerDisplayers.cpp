/*
 * Writes timers into labels in two ways. `TimerDisplayer` listens to a `Timer` while enabled and
 * rewrites its text on the timer's events or once a whole second has passed, whereas
 * `GenericTimerDisplayer` polls an `ITimer` every frame. Both keep a string as a reusable buffer
 * and leave the formatting to `PavroDateTime::GetTimeString`, except for plain seconds.
 */
#include "core/time/TimerDisplayers.h"

#include "core/logging/PavroDebugger.h"
#include "engine/text/Label.h"

namespace PavroKit {

namespace {

void ReportIfMissing(const Ref<Engine::Label>& label, const Component& displayer) {
    if (!label)
        PavroDebugger::Log("Timer Displayer", "There is no label to show the time in.", LogType::Error, &displayer);
}

}

ENGINE_DESCRIBE(TimerDisplayer) {
    ENGINE_FIELD(timer);
    ENGINE_FIELD(minUnit);
    ENGINE_FIELD(maxUnit);
    ENGINE_FIELD(lettersFormat);
    ENGINE_FIELD(timeTXT);
    ENGINE_METHOD(SetTimer);
}

void TimerDisplayer::SetTimer(Ref<Timer> newTimer) {
    // Must come before the assignment, because `StopListening` works on the current `timer`;
    // afterwards the old one would still call this displayer.
    StopListening();
    timer = std::move(newTimer);
    StartListening();
}

void TimerDisplayer::OnCreated() {
    ReportIfMissing(timeTXT, *this);
}

void TimerDisplayer::StartListening() {
    if (!timer)
        return;
    timer->OnStart.Add(this, &TimerDisplayer::OnTimerStart);
    timer->OnPause.Add(this, &TimerDisplayer::OnTimerPause);
    timer->OnResume.Add(this, &TimerDisplayer::OnTimerResume);
    // The end only stops the following, so the label keeps its last text.
    timer->OnEnd.Add(this, &TimerDisplayer::OnTimerEnd);
    // A timer that already runs won't raise `OnStart` again, so its time is shown here.
    if (timer->IsActive())
        ShowAndFollow(true);
}

void TimerDisplayer::StopListening() {
    if (timer)
        for (Event<>* event : {&timer->OnStart, &timer->OnPause, &timer->OnResume, &timer->OnEnd})
            event->Remove(this);
}

void TimerDisplayer::FrameUpdate() {
    if (!timerActive || !timer)
        return;
    const double moved = timer->GetTime() - lastUpdatedTotalSeconds;
    if (timer->IsCountingDown() ? moved <= -1 : moved >= 1)
        ShowAndFollow(true);
}

void TimerDisplayer::ShowAndFollow(bool follow) {
    timerActive = follow;
    const double seconds = timer->GetTime();
    // Keeps the second on show, not the exact time. Counting down at 9.4 it stores 10, so the next
    // rewrite comes at 9; storing 9.4 would put it off until 8.4.
    lastUpdatedTotalSeconds = timer->IsCountingDown() ? std::ceil(seconds) : std::floor(seconds);
    PavroDateTime::GetTimeString(builder, seconds, minUnit, maxUnit, timer->IsCountingDown(), lettersFormat);
    if (timeTXT)
        timeTXT->SetText(builder);
}

ENGINE_DESCRIBE(GenericTimerDisplayer) {
    ENGINE_FIELD(timerObject);
    ENGINE_FIELD(timerID);
    ENGINE_FIELD(timerType);
    ENGINE_FIELD(timeTXT);
}

void GenericTimerDisplayer::OnStarted() {
    ReportIfMissing(timeTXT, *this);
    // The id counts only when no object is set. It is looked up this once, so a timer registered
    // later isn't found.
    timer = timerObject ? timerObject.As<ITimer>() : Timers::TryGetTimer(timerID);
}

void GenericTimerDisplayer::FrameUpdate() {
    if (!timer || !timeTXT)
        return;

    // Rounded up, so 0.2 seconds still show as 1.
    if (timerType == TimerTypes::Seconds) {
        builder = std::to_string(Math::CeilToInt(timer->CurrentTime()));
    } else if (timerType == TimerTypes::MinutesSeconds || timerType == TimerTypes::HoursMinutesSeconds) {
        // The largest unit takes whatever is above it: 3700 seconds show as "61:40" in minutes and
        // seconds.
        const TimeUnit largest = timerType == TimerTypes::MinutesSeconds ? TimeUnit::Minute : TimeUnit::Hour;
        PavroDateTime::GetTimeString(builder, timer->CurrentTime(), TimeUnit::Second, largest, timer->IsCountingDown(),
                                     false);
    } else {
        return;
    }
    timeTXT->SetText(builder);
}

}
