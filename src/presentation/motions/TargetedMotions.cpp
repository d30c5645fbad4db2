/*
 * Moves an object's property from its current value to a target, and back to the value captured at
 * start-up. A play is checked for a missing capture and handed to the base class, while a timed
 * revert runs its own loop over an Interval and seeks once a frame. Both end in a SeekTarget
 * override that blends from animationStartState, so that start must be taken before any seek short
 * of 1.
 */
#include "presentation/motions/TargetedMotions.h"

#include "core/utilities/Annotations.h"
#include "engine/ui/Graphic.h"
#include "presentation/motions/Interval.h"

namespace PavroKit::MotionFactory {

namespace {

using Space = PositionMotionTargets::Space;

// A shorter revert, zero and negative ones included, skips the frame loop: 0.0005 writes the
// captured value at once.
constexpr float shortestRevert = 0.001f;

}

ENGINE_DESCRIBE(TargetedMotion) {
    ENGINE_FIELD(targetInitialState);
}

Task TargetedMotion::PlayAsync(bool inverted, bool useUnscaledTime, bool instant, CancellationToken token) {
    // The play goes ahead after the error, and its target is then the default value of
    // initialState.
    if (targetInitialState && !capturedInitialState)
        LogError("The motion was set to target initial state, but initial state wasn't captured. Make sure to call "
                 "CaptureInitialState() on the motion.");
    return Base::PlayAsync(inverted, useUnscaledTime, instant, std::move(token));
}

Task TargetedMotion::RevertToInitialState(float revertDuration, EasingType revertEasing, bool useUnscaledTime,
                                          CancellationToken token) {
    if (revertDuration >= shortestRevert) {
        // Must come before the loop, whose seeks blend from this value; a revert in mid-play so
        // begins where the object is now.
        CaptureAnimationStart();
        for (const Interval run(revertDuration, useUnscaledTime); run.IsRunning() && !token.IsCancelled();) {
            // With opacity now at 0.2 and captured at 1, an eased progress of 0.5 writes 0.6.
            SeekInitialState(MotionFormulas::GetEaseFloat(run.Progress(), revertEasing));
            co_await Engine::NextFrame();
        }
        // A cancel leaves the object at the last value written, free for whatever plays next.
        if (token.IsCancelled())
            co_return;
    }
    // The loop can end before progress 1 has been written, so the exact captured value is written
    // here.
    RevertToInitialState();
}

ENGINE_DESCRIBE(ColorMotionTargets) {
    ENGINE_FIELD(TargetColor);
    type.ShortForm("TargetColor");
}

ENGINE_DESCRIBE(EulerMotionTargets) {
    ENGINE_FIELD(TargetEuler);
    type.ShortForm("TargetEuler");
}

ENGINE_DESCRIBE(OpacityMotionTargets) {
    ENGINE_FIELD(TargetOpacity);
    type.Annotate(FloatRangeMinMaxAttribute{0, 1}, "TargetOpacity");
    type.ShortForm("TargetOpacity");
}

ENGINE_DESCRIBE(PositionMotionTargets) {
    ENGINE_FIELD(TargetPosition);
    ENGINE_FIELD(MotionSpace);
    type.ShortForm("TargetPosition");
}

ENGINE_DESCRIBE(ScaleMotionTargets) {
    ENGINE_FIELD(TargetScale);
    type.ShortForm("TargetScale");
}

ENGINE_DESCRIBE(TargetedColorMotion) {
    type.Menu("Color");
    ENGINE_FIELD(targets);
}

Color TargetedColorMotion::ReferenceValue() const {
    return references.graphic->Color();
}

void TargetedColorMotion::SeekTarget(float t, const Color& target) {
    // Unclamped, so an overshooting ease passes the target: a channel going from 0.2 to 0.6 is
    // 0.64 at a `t` of 1.1.
    references.graphic->SetColor(Math::LerpUnclamped(animationStartState, target, t));
}

ENGINE_DESCRIBE(TargetedEmptyMotion) {
    type.Menu("Empty");
}

ENGINE_DESCRIBE(TargetedEulerMotion) {
    type.Menu("Euler");
    ENGINE_FIELD(targets);
}

void TargetedEulerMotion::SeekTarget(float t, const Quat& target) {
    references.transform->SetRotation(Math::SlerpUnclamped(animationStartState, target, t));
}

ENGINE_DESCRIBE(TargetedOpacityMotion) {
    type.Menu("Opacity");
    ENGINE_FIELD(targets);
}

void TargetedOpacityMotion::SeekTarget(float t, const float& target) {
    references.SetOpacity(Math::LerpUnclamped(animationStartState, target, t));
}

ENGINE_DESCRIBE(TargetedPositionMotion) {
    type.Menu("Position");
    ENGINE_FIELD(targets);
}

Vec3 TargetedPositionMotion::ReferenceValue() const {
    const SceneObject& object = *references.transform;
    // Has to read in the space that SeekTarget writes in, or the first seek would make a parented
    // object jump.
    return targets.MotionSpace == Space::World ? object.Position() : object.LocalPosition();
}

void TargetedPositionMotion::SeekTarget(float t, const Vec3& target) {
    const Vec3 position = Math::LerpUnclamped(animationStartState, target, t);
    if (targets.MotionSpace == Space::Self)
        references.transform->SetLocalPosition(position);
    else if (targets.MotionSpace == Space::World)
        references.transform->SetPosition(position);
}

ENGINE_DESCRIBE(TargetedScaleMotion) {
    type.Menu("Scale");
    ENGINE_FIELD(targets);
}

void TargetedScaleMotion::SeekTarget(float t, const Vec3& target) {
    references.transform->SetLocalScale(Math::LerpUnclamped(animationStartState, target, t));
}

}
