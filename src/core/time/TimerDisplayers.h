#pragma once

#include "core/time/Timers.h"

namespace Engine {
class Label;
}

namespace PavroKit {

/// Shows a `Timer` in a label, which it rewrites once per second.
class TimerDisplayer final : public Component {
    ENGINE_TYPE(TimerDisplayer, Component);

public:
    void SetTimer(Ref<Timer> newTimer);

private:
    void OnCreated() override;
    void OnEnabled() override { StartListening(); }
    void OnDisabled() override { StopListening(); }
    void FrameUpdate() override;

    void StartListening();
    void StopListening();
    void OnTimerStart() { ShowAndFollow(true); }
    void OnTimerPause() { ShowAndFollow(false); }
    void OnTimerResume() { ShowAndFollow(true); }
    void OnTimerEnd() { timerActive = false; }
    void ShowAndFollow(bool follow);

    Ref<Timer> timer;
    TimeUnit minUnit = TimeUnit::Second;
    TimeUnit maxUnit = TimeUnit::Hour;
    bool lettersFormat = false;
    Ref<Engine::Label> timeTXT;

    std::string builder;
    bool timerActive = false;
    double lastUpdatedTotalSeconds = 0;
};

/// Shows any `ITimer` in a label: the one that it refers to, or else the one registered under its id.
class GenericTimerDisplayer final : public Component {
    ENGINE_TYPE(GenericTimerDisplayer, Component);

public:
    /// `Minutes` and `Hours` leave the label as it is.
    enum class TimerTypes { HoursMinutesSeconds = 0, MinutesSeconds = 1, Seconds = 2, Minutes = 3, Hours = 4 };

    void SetTimer(Ref<ITimer> newTimer) { timer = std::move(newTimer); }

private:
    void OnStarted() override;
    void FrameUpdate() override;

    Ref<Engine::Object> timerObject;
    std::string timerID;
    TimerTypes timerType = TimerTypes::HoursMinutesSeconds;
    Ref<Engine::Label> timeTXT;

    Ref<ITimer> timer;
    std::string builder;
};

}
