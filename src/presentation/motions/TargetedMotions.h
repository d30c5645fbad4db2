/*
 * Defines the motions that head for a target from wherever their object stands. TargetedMotion
 * ties the capture and the revert to a play, GenericTargetedMotion remembers the start and initial
 * values for one value type, and the final classes read, aim and write a single property. A play
 * stores its start in OnPlayStart, then SeekEased chooses the target and passes it to SeekTarget.
 * The initial state has to be captured before a revert, while the object still holds the value to
 * come back to.
 */
#pragma once

#include "presentation/motions/Motion.h"
#include "presentation/motions/MotionSelfReferences.h"

namespace PavroKit::MotionFactory {

/// Animates from wherever its object is to an authored target, or back to the value captured at start-up.
class TargetedMotion : public Motion {
    ENGINE_TYPE(TargetedMotion, Motion);

public:
    Task PlayAsync(bool inverted, bool useUnscaledTime, bool instant, CancellationToken token) override;

    // Call it before anything has moved the object: the value read here is where a revert, or a
    // play with `targetInitialState`, ends.
    virtual void CaptureInitialState() = 0;
    virtual void RevertToInitialState() = 0;
    /// Animates back to the captured value, with no delay and no hooks.
    Task RevertToInitialState(float revertDuration, EasingType revertEasing, bool useUnscaledTime,
                              CancellationToken token);

protected:
    /// Takes the current value as the one that the coming seeks start from.
    virtual void CaptureAnimationStart() = 0;
    // Heads for the captured value whatever `targetInitialState` says, so reverts work for motions
    // with an authored target too.
    virtual void SeekInitialState(float t) = 0;
    // Runs after the delay, so a change made to the object during the wait is part of the start
    // value.
    void OnPlayStart() override { CaptureAnimationStart(); }

    // When set, the authored target is ignored and a play goes back to the captured value.
    bool targetInitialState = false;
    // Turned on by a capture that found its object. PlayAsync looks at it only when
    // `targetInitialState` is set.
    bool capturedInitialState = false;
};

// Keeps the remembered values of a property of type `T`. A derived class supplies how to read it,
// where it goes and how to write a blend.
template <class T>
class GenericTargetedMotion : public TargetedMotion {
    ENGINE_TEMPLATE(GenericTargetedMotion, TargetedMotion) {}

public:
    using TargetedMotion::RevertToInitialState;

    // The target is asked for on each seek, so a changed target takes effect in the middle of a
    // play.
    void SeekEased(float t) override {
        if (IsReferenceAvailable())
            SeekTarget(t, targetInitialState ? initialState : TargetValue());
    }

    void CaptureInitialState() override {
        // Without an object the flag stays false and the former value is kept.
        if (!CanCapture())
            return;
        capturedInitialState = true;
        initialState = ReferenceValue();
    }

    // At 1 the start value drops out of the blend, so this needs no CaptureAnimationStart first.
    void RevertToInitialState() override { SeekInitialState(1); }

protected:
    // Callers check first that the object is there, so an override may dereference it freely.
    virtual T ReferenceValue() const = 0;
    virtual T TargetValue() const = 0;
    /// Writes the value at `t` on the way from `animationStartState` to `target`.
    virtual void SeekTarget(float t, const T& target) = 0;

    // Taken anew for each play that reaches OnPlayStart and for each timed revert. An instant play
    // leaves it as it was.
    T animationStartState{};

private:
    void CaptureAnimationStart() override {
        if (IsReferenceAvailable())
            animationStartState = ReferenceValue();
    }

    void SeekInitialState(float t) override {
        if (IsReferenceAvailable())
            SeekTarget(t, initialState);
    }

    // Holds the default of `T` until a capture succeeds.
    T initialState{};
};

// The authored targets. Content may write just the value: `targets: 1.2`.

struct ColorMotionTargets {
    ENGINE_RECORD(ColorMotionTargets);
    Color TargetColor;
};

struct EulerMotionTargets {
    ENGINE_RECORD(EulerMotionTargets);
    Vec3 TargetEuler;
};

struct OpacityMotionTargets {
    ENGINE_RECORD(OpacityMotionTargets);
    float TargetOpacity = 0;
};

struct PositionMotionTargets {
    ENGINE_RECORD(PositionMotionTargets);
    enum class Space { World = 0, Self = 1 };

    Vec3 TargetPosition;
    // Also the space of `TargetPosition`: World goes through the object's position, Self through
    // its local position.
    Space MotionSpace = Space::World;
};

struct ScaleMotionTargets {
    ENGINE_RECORD(ScaleMotionTargets);
    Vec3 TargetScale;
};

class TargetedColorMotion final : public MotionOf<GenericTargetedMotion<Color>, GraphicMotionSelfReferences> {
    ENGINE_TYPE(TargetedColorMotion, MotionOf<GenericTargetedMotion<Color>, GraphicMotionSelfReferences>);

    std::string_view MotionName() const override { return "Color Motion"; }
    Color ReferenceValue() const override;
    Color TargetValue() const override { return targets.TargetColor; }
    void SeekTarget(float t, const Color& target) override;

    ColorMotionTargets targets;
};

/// A timed pause in a sequence.
class TargetedEmptyMotion final : public GenericTargetedMotion<float> {
    ENGINE_TYPE(TargetedEmptyMotion, GenericTargetedMotion<float>);

    std::string_view MotionName() const override { return "Empty Motion"; }
    // True without any object, as there is no property to read or write.
    bool IsReferenceAvailable() const override { return true; }
    float ReferenceValue() const override { return 0; }
    float TargetValue() const override { return 0; }
    void SeekTarget(float, const float&) override {}
};

class TargetedEulerMotion final : public MotionOf<GenericTargetedMotion<Quat>, TransformMotionSelfReferences> {
    ENGINE_TYPE(TargetedEulerMotion, MotionOf<GenericTargetedMotion<Quat>, TransformMotionSelfReferences>);

    std::string_view MotionName() const override { return "Euler Motion"; }
    Quat ReferenceValue() const override { return references.transform->Rotation(); }
    // Converted from the authored angles at each seek, because the blend works on quaternions.
    Quat TargetValue() const override { return Math::FromEuler(targets.TargetEuler); }
    void SeekTarget(float t, const Quat& target) override;

    EulerMotionTargets targets;
};

class TargetedOpacityMotion final : public MotionOf<GenericTargetedMotion<float>, OpacityMotionSelfReferences> {
    ENGINE_TYPE(TargetedOpacityMotion, MotionOf<GenericTargetedMotion<float>, OpacityMotionSelfReferences>);

    // The same text as in VisibilityOpacityMotion, so MotionContainer::Covers finds that an
    // opacity out motion handles the property of an opacity stay motion.
    std::string_view MotionName() const override { return "Opacity Motion"; }
    float ReferenceValue() const override { return references.GetCurrentOpacity(); }
    float TargetValue() const override { return targets.TargetOpacity; }
    void SeekTarget(float t, const float& target) override;

    OpacityMotionTargets targets;
};

class TargetedPositionMotion final : public MotionOf<GenericTargetedMotion<Vec3>, TransformMotionSelfReferences> {
    ENGINE_TYPE(TargetedPositionMotion, MotionOf<GenericTargetedMotion<Vec3>, TransformMotionSelfReferences>);

    std::string_view MotionName() const override { return "Position Motion"; }
    Vec3 ReferenceValue() const override;
    Vec3 TargetValue() const override { return targets.TargetPosition; }
    void SeekTarget(float t, const Vec3& target) override;

    PositionMotionTargets targets;
};

class TargetedScaleMotion final : public MotionOf<GenericTargetedMotion<Vec3>, TransformMotionSelfReferences> {
    ENGINE_TYPE(TargetedScaleMotion, MotionOf<GenericTargetedMotion<Vec3>, TransformMotionSelfReferences>);

    std::string_view MotionName() const override { return "Scale Motion"; }
    Vec3 ReferenceValue() const override { return references.transform->LocalScale(); }
    Vec3 TargetValue() const override { return targets.TargetScale; }
    void SeekTarget(float t, const Vec3& target) override;

    ScaleMotionTargets targets;
};

}
