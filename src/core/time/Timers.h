#pragma once

#include "core/time/PavroDateTime.h"

namespace PavroKit {

/// A wall-clock timer that labels can find by its id.
class ITimer {
public:
    virtual const std::string& ID() const = 0;
    /// In seconds.
    virtual double CurrentTime() const = 0;
    virtual bool IsCountingDown() const = 0;

protected:
    ~ITimer() = default;
};

/// The wall-clock timers by id. The first timer of an id keeps it for as long as it lives.
class Timers {
public:
    static void RegisterTimer(const Ref<ITimer>& timer);
    /// None when no living timer has that id.
    static Ref<ITimer> TryGetTimer(const std::string& id);
};

/// A stopwatch or countdown on the frame clock, driven by event bindings.
class Timer final : public Component {
    ENGINE_TYPE(Timer, Component);

public:
    void StartTimer() { Switch(true, OnStart); }
    void ResumeTimer() { Switch(true, OnResume); }
    void PauseTimer() { Switch(false, OnPause); }
    void EndTimer();

    /// Counting up, a limit of 0 or less is none.
    void SetLimit(double newLimit) { limit = newLimit; }
    void SetTime(double newSeconds) { seconds = newSeconds; }
    double GetTime() const { return seconds; }
    bool IsActive() const { return active; }
    bool IsCountingDown() const { return countdown; }

    Event<> OnStart;
    /// Also on reaching the limit, before `OnReachedLimit`.
    Event<> OnPause;
    Event<> OnResume;
    Event<> OnEnd;
    Event<> OnReachedLimit;

private:
    void FrameUpdate() override;
    void Switch(bool nowActive, const Event<>& event);

    bool countdown = false;
    bool useUnscaledTime = false;

    bool active = false;
    double seconds = 0;
    double limit = 0;
};

/// Cuts wall-clock time into cycles of one length, which go on while the game is closed.
class TimedActionCycle final : public Component, public ITimer {
    ENGINE_TYPE(TimedActionCycle, Component);

public:
    const std::string& ID() const override { return id; }
    /// What is left of this cycle.
    double CurrentTime() const override;
    bool IsCountingDown() const override { return true; }

    /// Once, however many cycles were missed.
    Event<> OnNewCycleStarted;

private:
    void OnCreated() override;
    void OnEnabled() override { StartNewCycleIfDue(); }
    void FrameUpdate() override { StartNewCycleIfDue(); }
    void StartNewCycleIfDue();

    std::string id;
    TimeSpanSimple cycleDuration;
    bool useGameFirstOpenDate = true;

    Engine::DateTime cycleStartDate;
};

}
