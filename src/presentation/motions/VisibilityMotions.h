/*
 * Defines the motions that show or hide an object by blending between a hidden value and the shown
 * one captured from it. The owner sets the direction, has the shown value captured, and before a
 * play says whether it interrupts another. SeekEased turns those flags into two ends through
 * StateA and StateB, and a derived class writes the blend. The capture has to come while the
 * object still looks as it should when shown.
 */
#pragma once

#include "presentation/motions/Motion.h"
#include "presentation/motions/MotionSelfReferences.h"

namespace PavroKit::MotionFactory {

/// Animates between an authored hidden value and the value captured at start-up, which is the shown one.
class VisibilityMotion : public Motion {
    ENGINE_TYPE(VisibilityMotion, Motion);

public:
    Task PlayAsync(bool inverted, bool useUnscaledTime, bool instant, CancellationToken token) override;

    virtual void CaptureInitialState() = 0;
    // Writes the captured value at once, with no play, whatever the direction is.
    virtual void RestoreShownState() = 0;

    // The direction swaps the ends, so a hide is a play with `show` off and needs no inverted run.
    void SetVisibilityDirection(bool towardsShown) { show = towardsShown; }
    /// An interrupted play starts from wherever its object is.
    void SetInterruptedMotionFlag(bool interrupted) { interruptedMotion = interrupted; }

protected:
    // The flag counts for one play. An instant play doesn't come through here, so it lasts until
    // the next SetInterruptedMotionFlag.
    void OnPlayCompleted() override { interruptedMotion = false; }

    bool capturedInitialState = false;
    bool show = true;
    bool interruptedMotion = false;
};

/// The part of a visibility motion that does not care how its hidden value is authored.
template <class T>
class ValueVisibilityMotion : public VisibilityMotion {
    ENGINE_TEMPLATE(ValueVisibilityMotion, VisibilityMotion) {}

public:
    void SeekEased(float t) override {
        if (IsReferenceAvailable())
            SeekBetween(StateA(), StateB(), t);
    }

    void CaptureInitialState() override {
        // Without an object the flag stays false, and each later play logs an error.
        if (!CanCapture())
            return;
        capturedInitialState = true;
        shownState = ReferenceValue();
    }

    void RestoreShownState() override {
        // With equal ends `t` doesn't matter, and neither `show` nor `interruptedMotion` can
        // change the result.
        if (IsReferenceAvailable())
            SeekBetween(shownState, shownState, 0);
    }

protected:
    virtual T ReferenceValue() const = 0;
    virtual T HiddenValue() const = 0;
    virtual void SeekBetween(const T& from, const T& to, float t) = 0;

    // Stored for each play that gets here, though StateA uses it only when the play is an
    // interruption.
    void OnPlayStart() override {
        if (IsReferenceAvailable())
            animationStartState = ReferenceValue();
    }

private:
    // A show from hidden 0 to shown 1 starts at 0. If it interrupts a hide that has reached 0.4,
    // it starts at 0.4, so the object doesn't jump.
    T StateA() const {
        if (interruptedMotion)
            return animationStartState;
        return show ? HiddenValue() : shownState;
    }
    // An interruption changes only the start; the end still follows the direction.
    T StateB() const { return show ? shownState : HiddenValue(); }

    // The end of a show and the start of an uninterrupted hide. Each motion holds its own, so each
    // needs its own capture.
    T shownState{};
    T animationStartState{};
};

// Adds a hidden value that content writes directly, for motions that don't take it from another
// object.
template <class T>
class GenericVisibilityMotion : public ValueVisibilityMotion<T> {
    ENGINE_TEMPLATE(GenericVisibilityMotion, ValueVisibilityMotion<T>) { ENGINE_FIELD(hiddenState); }

    T HiddenValue() const override { return hiddenState; }

    T hiddenState{};
};

using VisibilityTransformMotion = MotionOf<GenericVisibilityMotion<Vec3>, TransformMotionSelfReferences>;

class VisibilityOpacityMotion final : public MotionOf<GenericVisibilityMotion<float>, OpacityMotionSelfReferences> {
    ENGINE_TYPE(VisibilityOpacityMotion, MotionOf<GenericVisibilityMotion<float>, OpacityMotionSelfReferences>);

    std::string_view MotionName() const override { return "Opacity Motion"; }
    float ReferenceValue() const override { return references.GetCurrentOpacity(); }
    void SeekBetween(const float& from, const float& to, float t) override;
};

class VisibilityPositionMotion final : public VisibilityTransformMotion {
    ENGINE_TYPE(VisibilityPositionMotion, VisibilityTransformMotion);

    std::string_view MotionName() const override { return "Position Motion"; }
    Vec3 ReferenceValue() const override { return references.transform->Position(); }
    void SeekBetween(const Vec3& from, const Vec3& to, float t) override;
};

class VisibilityRotationMotion final : public VisibilityTransformMotion {
    ENGINE_TYPE(VisibilityRotationMotion, VisibilityTransformMotion);

    std::string_view MotionName() const override { return "Rotation Motion"; }
    // Angles, because `hiddenState` is authored that way. SeekBetween turns both ends into
    // quaternions.
    Vec3 ReferenceValue() const override { return references.transform->EulerAngles(); }
    void SeekBetween(const Vec3& from, const Vec3& to, float t) override;
};

class VisibilityScaleMotion final : public VisibilityTransformMotion {
    ENGINE_TYPE(VisibilityScaleMotion, VisibilityTransformMotion);

    std::string_view MotionName() const override { return "Scale Motion"; }
    Vec3 ReferenceValue() const override { return references.transform->LocalScale(); }
    void SeekBetween(const Vec3& from, const Vec3& to, float t) override;
};

/// Hides a rectangle at the place of another. It never overshoots.
class VisibilityRectMotion final : public MotionOf<ValueVisibilityMotion<Vec3>, RectMotionSelfReferences> {
    ENGINE_TYPE(VisibilityRectMotion, MotionOf<ValueVisibilityMotion<Vec3>, RectMotionSelfReferences>);

    std::string_view MotionName() const override { return "Rect Motion"; }
    // Needs both rectangles, since HiddenValue dereferences the second one.
    bool IsReferenceAvailable() const override { return Base::IsReferenceAvailable() && hiddenState; }
    Vec3 ReferenceValue() const override;
    Vec3 HiddenValue() const override;
    void SeekBetween(const Vec3& from, const Vec3& to, float t) override;

    // Only its owner's position is used, so its size has no effect.
    Ref<Engine::Rect> hiddenState;
};

}
