/*
 * Lays out circle, line and rectangle indicators and fills them as the charge advances. Each
 * Initialize casts the record to its own type, places the graphic and ends with OnCharging(0), so
 * that a reused indicator starts empty.
 */
#include "combat/indicators/AttackIndicatorShapes.h"

#include "engine/effects/Ribbons.h"

namespace PavroKit {

namespace {

void SetWidth(Engine::LineRenderer& line, float width) {
    line.SetStartWidth(width);
    line.SetEndWidth(width);
}

}

void CircleAttackIndicatorData::SetData(Vec3 position, float radius) {
    Position = position;
    Radius = radius;
}

ENGINE_DESCRIBE(CircleAttackIndicator) {
    ENGINE_FIELD(circleGraphicTransform);
    ENGINE_FIELD(chargeCircleTransform);
}

void CircleAttackIndicator::Initialize(const AttackIndicatorData& data) {
    // A cast to a reference throws std::bad_cast when the record belongs to another indicator
    // class.
    const auto& circle = dynamic_cast<const CircleAttackIndicatorData&>(data);
    SetPosition(circle.Position);
    circleGraphicTransform->SetLocalScale({circle.Radius, 1, circle.Radius});
    OnCharging(0);
}

void CircleAttackIndicator::OnCharging(float t) {
    // This is a bare share without the radius, so the full size has to come from the parent's
    // scale.
    chargeCircleTransform->SetLocalScale(Vec3(Math::Clamp01(t)));
}

void LineAttackIndicatorData::SetData(Vec3 startPosition, Vec3 endPosition, float width) {
    StartPosition = startPosition;
    EndPosition = endPosition;
    Width = width;
}

ENGINE_DESCRIBE(LineAttackIndicator) {
    ENGINE_FIELD(lineRenderer);
    ENGINE_FIELD(chargeLineRenderer);
}

void LineAttackIndicator::Initialize(const AttackIndicatorData& data) {
    // Copied because OnCharging needs the width again on later frames.
    linearIndicatorData = dynamic_cast<const LineAttackIndicatorData&>(data);
    SetStartPosition(linearIndicatorData.StartPosition);
    SetEndPosition(linearIndicatorData.EndPosition);
    SetWidth(*lineRenderer, linearIndicatorData.Width);
    OnCharging(0);
}

Vec3 LineAttackIndicator::GetStartPosition() const {
    return lineRenderer->Point(0);
}

Vec3 LineAttackIndicator::GetEndPosition() const {
    return lineRenderer->Point(1);
}

void LineAttackIndicator::SetPoint(std::size_t index, Vec3 position) {
    // Both lines share their end points, so the charge differs from the band in width alone.
    lineRenderer->SetPoint(index, position);
    chargeLineRenderer->SetPoint(index, position);
}

void LineAttackIndicator::OnCharging(float t) {
    SetWidth(*chargeLineRenderer, Math::Clamp01(t) * linearIndicatorData.Width);
}

void RectAttackIndicatorData::SetData(Vec3 startPosition, Vec3 direction, float width, float length) {
    StartPosition = startPosition;
    Direction = direction;
    Width = width;
    Length = length;
}

ENGINE_DESCRIBE(RectAttackIndicator) {
    ENGINE_FIELD(baseTransform);
    ENGINE_FIELD(chargeTransform);
}

void RectAttackIndicator::Initialize(const AttackIndicatorData& data) {
    const auto& rect = dynamic_cast<const RectAttackIndicatorData&>(data);
    // Normalized so that Length alone sets the reach: from the origin, direction (0, 0, 2) and
    // length 5 put endPoint at (0, 0, 5).
    const Vec3 direction = Math::Normalized(rect.Direction);
    endPoint = rect.StartPosition + direction * rect.Length;
    Refresh(rect.StartPosition, direction, rect.Width, rect.Length);
    OnCharging(0);
}

void RectAttackIndicator::Refresh(Vec3 startPosition, Vec3 direction, float width, float length) {
    Owner()->SetPositionAndRotation(startPosition, Math::LookRotation(direction));
    baseTransform->SetLocalScale({width, length, 1});
}

void RectAttackIndicator::Refresh(Vec3 startPosition, float length) {
    // Rotation, width and endPoint stay as they were.
    SetStartPosition(startPosition);
    baseTransform->SetLocalScale({baseTransform->LocalScale().x, length, 1});
}

void RectAttackIndicator::RefreshAndMaintainEndPoint(Vec3 startPosition) {
    // Only the length is measured again, so the far edge meets endPoint as long as the new start
    // lies on the original line. With the end at z = 5, a start moved from z = 0 to z = 2 gives
    // length 3.
    Refresh(startPosition, Math::Distance(startPosition, endPoint));
}

void RectAttackIndicator::OnCharging(float t) {
    chargeTransform->SetLocalScale({1, Math::Clamp01(t), 1});
}

}
