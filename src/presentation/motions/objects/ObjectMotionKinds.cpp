/*
 * Writes the values for each kind of object motion. The base calls ApplyMotion with a time, and
 * each kind blends between its two ends and sets the result on its graphic or owner. An inverted
 * pass swaps the ends instead of running time backwards, so the easing keeps its shape in both
 * directions.
 */
#include "presentation/motions/objects/ObjectMotionKinds.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/Graphic.h"

namespace PavroKit {

namespace {

// Unclamped, so that an easing which leaves the range from 0 to 1 can overshoot. From 0 to 10, a
// time of 1.1 gives 11, or -1 when inverted.
template <class Value>
Value Between(const Value& a, const Value& b, float t, bool inverted) {
    return inverted ? Math::LerpUnclamped(b, a, t) : Math::LerpUnclamped(a, b, t);
}

}

ENGINE_DESCRIBE(ColorToColorMotion) {
    ENGINE_FIELD(colorA);
    ENGINE_FIELD(colorB);
    ENGINE_FIELD(graphic);
}

void ColorToColorMotion::CaptureNormalState() {
    normalColor = graphic->Color();
}

void ColorToColorMotion::RestoreNormalState() {
    graphic->SetColor(normalColor);
}

void ColorToColorMotion::ApplyMotion(float easedT, float, bool inverted) {
    graphic->SetColor(Between(colorA, colorB, easedT, inverted));
}

ENGINE_DESCRIBE(OpacityToOpacityMotion) {
    ENGINE_FIELD(opacityA);
    ENGINE_FIELD(opacityB);
    ENGINE_FIELD(graphic);
}

void OpacityToOpacityMotion::CaptureNormalState() {
    normalOpacity = graphic->Alpha();
}

void OpacityToOpacityMotion::RestoreNormalState() {
    graphic->SetAlpha(normalOpacity);
}

void OpacityToOpacityMotion::ApplyMotion(float easedT, float, bool inverted) {
    graphic->SetAlpha(Between(opacityA, opacityB, easedT, inverted));
}

ENGINE_DESCRIBE(PositionToPositionMotion) {
    ENGINE_FIELD(localPositionA);
    ENGINE_FIELD(localPositionB);
}

void PositionToPositionMotion::ApplyMotion(float easedT, float, bool inverted) {
    // The clamp comes after the easing: an eased time of 1.1 becomes 1, and the object stops at
    // the end position.
    Owner()->SetLocalPosition(Between(localPositionA, localPositionB, Math::Clamp01(easedT), inverted));
}

ENGINE_DESCRIBE(ScaleToScaleMotion) {
    ENGINE_FIELD(scaleA);
    ENGINE_FIELD(scaleB);
}

void ScaleToScaleMotion::ApplyMotion(float easedT, float, bool inverted) {
    Owner()->SetLocalScale(Between(scaleA, scaleB, easedT, inverted));
}

ENGINE_DESCRIBE(EulerToEulerAxisMotion) {
    ENGINE_FIELD(eulerXStart);
    ENGINE_FIELD(eulerXEnd);
    ENGINE_FIELD(eulerXMultiplier);
    ENGINE_FIELD(eulerYStart);
    ENGINE_FIELD(eulerYEnd);
    ENGINE_FIELD(eulerYMultiplier);
    ENGINE_FIELD(eulerZStart);
    ENGINE_FIELD(eulerZEnd);
    ENGINE_FIELD(eulerZMultiplier);
    ENGINE_FIELD(useLocalSpace);
}

void EulerToEulerAxisMotion::ApplyMotion(float, float rawT, bool inverted) {
    const auto angle = [&](float start, float end, int multiplier) {
        // The raw time is folded first and eased after, so that each crossing gets the full
        // easing. With a multiplier of 3, a raw time of 0.5 becomes 1.5 and folds back to 0.5,
        // halfway through the second crossing.
        return Between(start, end, Ease(Math::PingPong(multiplier * rawT, 1)), inverted);
    };
    const Vec3 euler{angle(eulerXStart, eulerXEnd, eulerXMultiplier), angle(eulerYStart, eulerYEnd, eulerYMultiplier),
                     angle(eulerZStart, eulerZEnd, eulerZMultiplier)};
    if (useLocalSpace)
        Owner()->SetLocalEulerAngles(euler);
    else
        Owner()->SetEulerAngles(euler);
}

ENGINE_DESCRIBE(TransToTransMotion) {
    ENGINE_FIELD(pointA);
    ENGINE_FIELD(pointB);
    ENGINE_FIELD(controlPosition);
    ENGINE_FIELD(controlScale);
    ENGINE_FIELD(controlRotation);
}

void TransToTransMotion::OnEnabled() {
    // The object is placed before the base starts the cycles, so it waits at pointA during the
    // first delay.
    if (playOnEnable && pointA)
        Owner()->SetPosition(pointA->Position());
    Base::OnEnabled();
}

void TransToTransMotion::ApplyMotion(float easedT, float, bool inverted) {
    // The ends are read afresh at each step, so the path follows the two objects if they move
    // during a cycle.
    const SceneObject& from = inverted ? *pointB : *pointA;
    const SceneObject& to = inverted ? *pointA : *pointB;
    if (controlPosition)
        MoveTo(Math::Lerp(from.Position(), to.Position(), easedT));
    if (controlScale)
        Owner()->SetLocalScale(Math::Lerp(from.LocalScale(), to.LocalScale(), easedT));
    if (controlRotation)
        Owner()->SetRotation(Math::Slerp(from.Rotation(), to.Rotation(), easedT));
}

ENGINE_DESCRIBE(RBPosToPosMotion) {}

bool RBPosToPosMotion::HasReferences() const {
    // The body is looked up at every check, so if it is removed during play, the cycles go on but
    // apply nothing.
    return Base::HasReferences() && GetComponent<Engine::RigidBody>();
}

void RBPosToPosMotion::MoveTo(Vec3 position) {
    // Only the position goes through the body. The base class still sets scale and rotation on the
    // object itself.
    GetComponent<Engine::RigidBody>()->MovePosition(position);
}

}
