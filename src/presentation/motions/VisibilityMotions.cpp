/*
 * Writes the blend between the hidden and shown values to opacity, transform or rectangle, after a
 * check that the shown value was captured. The ends come from ValueVisibilityMotion, which calls
 * SeekBetween only while the references are there.
 */
#include "presentation/motions/VisibilityMotions.h"

#include "engine/ui/Rect.h"

namespace PavroKit::MotionFactory {

ENGINE_DESCRIBE(VisibilityMotion) {}

Task VisibilityMotion::PlayAsync(bool inverted, bool useUnscaledTime, bool instant, CancellationToken token) {
    // The play is not stopped, and its shown end is then the default value.
    if (!capturedInitialState)
        LogError("Motion initial state wasn't recorded. Make sure to call CaptureInitialState() on the motion.");
    return Base::PlayAsync(inverted, useUnscaledTime, instant, std::move(token));
}

ENGINE_DESCRIBE(VisibilityOpacityMotion) {
    type.Menu("Opacity");
}

void VisibilityOpacityMotion::SeekBetween(const float& from, const float& to, float t) {
    references.SetOpacity(Math::LerpUnclamped(from, to, t));
}

ENGINE_DESCRIBE(VisibilityPositionMotion) {
    type.Menu("Position");
}

void VisibilityPositionMotion::SeekBetween(const Vec3& from, const Vec3& to, float t) {
    // World space, as in ReferenceValue, so `hiddenState` is a world position too.
    references.transform->SetPosition(Math::LerpUnclamped(from, to, t));
}

ENGINE_DESCRIBE(VisibilityRotationMotion) {
    type.Menu("Rotation");
}

void VisibilityRotationMotion::SeekBetween(const Vec3& from, const Vec3& to, float t) {
    references.transform->SetRotation(Math::SlerpUnclamped(Math::FromEuler(from), Math::FromEuler(to), t));
}

ENGINE_DESCRIBE(VisibilityScaleMotion) {
    type.Menu("Scale");
}

void VisibilityScaleMotion::SeekBetween(const Vec3& from, const Vec3& to, float t) {
    references.transform->SetLocalScale(Math::LerpUnclamped(from, to, t));
}

ENGINE_DESCRIBE(VisibilityRectMotion) {
    type.Menu("Rect Transform");
    ENGINE_FIELD(hiddenState);
}

Vec3 VisibilityRectMotion::ReferenceValue() const {
    return references.rectTransform->Owner()->Position();
}

Vec3 VisibilityRectMotion::HiddenValue() const {
    // Read again at each seek, so the motion follows a hidden place that moves during the play.
    return hiddenState->Owner()->Position();
}

void VisibilityRectMotion::SeekBetween(const Vec3& from, const Vec3& to, float t) {
    // The clamped blend holds an overshooting ease at the end: a `t` of 1.1 gives the same place
    // as 1.
    references.rectTransform->Owner()->SetPosition(Math::Lerp(from, to, t));
}

}
