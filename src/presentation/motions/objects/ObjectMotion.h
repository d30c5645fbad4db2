#pragma once

#include "core/easing/Easing.h"
#include "core/easing/Ranges.h"

namespace PavroKit {

/// Moves a value between two states, A and B, in cycles with random pauses between them.
class ObjectMotion : public Component {
    ENGINE_TYPE(ObjectMotion, Component);

public:
    /// What follows a cycle.
    enum class WrapMode { Once = 1, Loop = 2, PingPong = 4 };

    /// Starts over from the first cycle.
    void Play();
    /// Leaves the value where it is.
    void Stop();
    /// True from `Play` to `Stop`, also after its only cycle has ended.
    bool IsPlaying() const { return isPlaying; }

    /// Applies the state at a raw time of a cycle from A to B.
    void Seek(float rawT);
    /// Puts back what the object had before the motion first touched it.
    void GoToNormalState();

    void SetPlayOnEnable(bool active) { playOnEnable = active; }
    float CycleDuration() const { return cycleDuration; }
    void SetCycleDuration(float seconds) { cycleDuration = seconds; }

protected:
    void OnCreated() override { Initialize(); }
    void OnEnabled() override;

    /// Without them, the three below are not called.
    virtual bool HasReferences() const { return true; }
    virtual void CaptureNormalState() {}
    virtual void RestoreNormalState() {}
    virtual void ApplyMotion(float easedT, float rawT, bool inverted) = 0;

    float Ease(float rawT) const { return MotionFormulas::GetEaseFloat(rawT, easingType); }

    bool playOnEnable = true;

private:
    void Initialize();
    void Apply(float easedT, float rawT, bool inverted);
    Routine Cycling();

    bool useUnscaledTime = false;
    /// The share of the first cycle that is skipped.
    float prewarmValue = 0;
    WrapMode wrapMode = WrapMode::PingPong;
    EasingType easingType{MotionType::EaseInOut};
    float cycleDuration = 0.5f;
    FloatRange firstCycleDelay;
    FloatRange newCyclesDelay;

    RoutineHandle cycles;
    float prewarmDuration = 0;
    bool isInitialized = false;
    bool isPlaying = false;
};

}
