#pragma once

#include "core/easing/Easing.h"

namespace PavroKit {

/// A motion that plays once, as a routine on the component that holds it.
class MotionBase : public Engine::Described {
    ENGINE_TYPE(MotionBase, Engine::Described);

public:
    MotionBase() = default;
    MotionBase(float delay, float duration, EasingType motionType, bool motionTargetIsObjectInitialValue);

    // Both throw until the motion has been initialized.
    virtual void Play(bool immediate);
    virtual void Stop();
    bool IsPlaying() const { return isPlaying; }

    float Delay = 0;
    float Duration = 0;
    EasingType MotionType;
    bool MotionTargetIsObjectInitialValue = false;
    Event<> onStarted;
    Event<> onEnded;

protected:
    /// None until it has been initialized.
    Ref<Component> player;
    RoutineHandle routine;
    bool isPlaying = false;
};

/// Scales an object from wherever it is to a target.
class ScaleMotion final : public MotionBase {
    ENGINE_TYPE(ScaleMotion, MotionBase);

public:
    ScaleMotion() = default;
    ScaleMotion(float delay, float duration, EasingType motionType, bool motionTargetIsObjectInitialValue,
                Vec3 targetScale);

    void Initialize(Ref<Component> motionPlayer, Ref<SceneObject> motionTransform);
    void Play(bool immediate) override;

    Vec3 TargetScale;

private:
    Routine Scaling();

    Ref<SceneObject> scaled;
};

/// Shows and hides its object by scaling it. A hidden object stays active.
class ScaleMotionControl final : public Component {
    ENGINE_TYPE(ScaleMotionControl, Component);

public:
    void Show(bool immediate);
    void Hide(bool immediate);
    void SwitchVisibility(bool immediate);

private:
    void OnCreated() override;

    bool prewarm = true;
    bool startVisible = false;
    ScaleMotion showMotion;
    ScaleMotion hideMotion;

    bool isVisible = false;
};

}
