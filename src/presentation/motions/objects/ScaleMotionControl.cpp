/*
 * Scales an object towards a target over time, in a routine that runs on the component given as
 * player. The control holds one motion for showing and one for hiding, and stops the one before it
 * plays the other, so that two routines do not write the same scale. Each motion must be
 * initialized before it is played or stopped.
 */
#include "presentation/motions/objects/ScaleMotionControl.h"

#include "presentation/motions/Interval.h"

namespace PavroKit {

ENGINE_DESCRIBE(MotionBase) {
    ENGINE_FIELD(Delay);
    ENGINE_FIELD(Duration);
    ENGINE_FIELD(MotionType);
    ENGINE_FIELD(MotionTargetIsObjectInitialValue);
    ENGINE_FIELD(onStarted);
    ENGINE_FIELD(onEnded);
}

MotionBase::MotionBase(float delay, float duration, EasingType motionType, bool motionTargetIsObjectInitialValue)
    : Delay(delay),
      Duration(duration),
      MotionType(std::move(motionType)),
      MotionTargetIsObjectInitialValue(motionTargetIsObjectInitialValue) {}

void MotionBase::Play(bool immediate) {
    // Ends a run that is still going, and throws for an uninitialized motion before any state has
    // changed.
    Stop();
    isPlaying = !immediate;
}

void MotionBase::Stop() {
    if (!player)
        throw std::logic_error("Motion was not initialized.");
    routine.Stop();
    isPlaying = false;
}

ENGINE_DESCRIBE(ScaleMotion) {
    ENGINE_FIELD(TargetScale);
}

ScaleMotion::ScaleMotion(float delay, float duration, EasingType motionType, bool motionTargetIsObjectInitialValue,
                         Vec3 targetScale)
    : MotionBase(delay, duration, std::move(motionType), motionTargetIsObjectInitialValue), TargetScale(targetScale) {}

void ScaleMotion::Initialize(Ref<Component> motionPlayer, Ref<SceneObject> motionTransform) {
    player = std::move(motionPlayer);
    scaled = std::move(motionTransform);
    // This replaces the authored target, so the object must still have its intended scale at this
    // point.
    if (MotionTargetIsObjectInitialValue)
        TargetScale = scaled->LocalScale();
}

void ScaleMotion::Play(bool immediate) {
    Base::Play(immediate);
    if (immediate)
        scaled->SetLocalScale(TargetScale);
    else
        routine = player->StartRoutine(Scaling());
}

Routine ScaleMotion::Scaling() {
    onStarted.Raise();
    if (Delay > 0)
        co_await Engine::Seconds(Delay);

    // Read after the delay, so the motion begins at the scale that the object has by then.
    const Vec3 start = scaled->LocalScale();
    for (const Interval run(Duration); run.IsRunning();) {
        const float eased = MotionFormulas::GetEaseFloat(run.Progress(), MotionType);
        // Unclamped, so an easing may overshoot: from 0 to 1, an eased value of 1.1 gives a scale
        // of 1.1.
        scaled->SetLocalScale(Math::LerpUnclamped(start, TargetScale, eased));
        co_await Engine::NextFrame();
    }
    // The last frame of the loop can fall short of the end, so the exact target is set here.
    scaled->SetLocalScale(TargetScale);
    isPlaying = false;
    onEnded.Raise();
}

ENGINE_DESCRIBE(ScaleMotionControl) {
    ENGINE_FIELD(prewarm);
    ENGINE_FIELD(startVisible);
    ENGINE_FIELD(showMotion);
    ENGINE_FIELD(hideMotion);
    ENGINE_METHOD(Show);
    ENGINE_METHOD(Hide);
    ENGINE_METHOD(SwitchVisibility);
}

void ScaleMotionControl::OnCreated() {
    // Both come before the prewarm, which may change the scale that a motion takes as its target.
    showMotion.Initialize(this, Owner());
    hideMotion.Initialize(this, Owner());
    if (prewarm)
        startVisible ? Show(true) : Hide(true);
}

void ScaleMotionControl::Show(bool immediate) {
    Owner()->SetActive(true);
    hideMotion.Stop();
    showMotion.Play(immediate);
    isVisible = true;
}

void ScaleMotionControl::Hide(bool immediate) {
    showMotion.Stop();
    hideMotion.Play(immediate);
    isVisible = false;
}

void ScaleMotionControl::SwitchVisibility(bool immediate) {
    // The flag changes when a motion is requested, not when it ends, so a switch halfway turns the
    // motion round.
    isVisible ? Hide(immediate) : Show(immediate);
}

}
