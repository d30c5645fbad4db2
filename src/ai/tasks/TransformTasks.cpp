/*
 * Moves an object along a path over a fixed time. TravelTask keeps the clock, and its subclasses
 * supply the position for a fraction of the trip. The target point is read again in every update,
 * while the start and duration are fixed in OnStart.
 */
#include "ai/tasks/TransformTasks.h"

#include "core/utilities/KBezier.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(TravelTask) {
    ENGINE_FIELD(agentTransformIsTarget);
    ENGINE_FIELD(targetTransform);
    ENGINE_FIELD(targetPoint);
    ENGINE_FIELD(travelDuration);
}

void TravelTask::OnStart() {
    traveller = agentTransformIsTarget ? agent->Owner() : targetTransform.Value();
    if (!traveller)
        return;
    duration = travelDuration.Value();
    startPosition = traveller->Position();
    startTime = Time::Now();
    // Called last, because the jump computes its middle point from startPosition.
    OnDeparture();
}

BTNodeState TravelTask::OnUpdate() {
    if (!Has(traveller, "object to move"))
        return BTNodeState::Success;

    const float elapsed = Time::Now() - startTime;
    // A duration of 0 is never under way, so the division is skipped and the object lands on the
    // target in the first update.
    const bool isUnderWay = elapsed < duration;
    traveller->SetPosition(isUnderWay ? PositionAt(elapsed / duration) : targetPoint.Value());
    return isUnderWay ? BTNodeState::Running : BTNodeState::Success;
}

ENGINE_DESCRIBE(MoveTransformToPoint) {
    OfferNode(type, "Tasks/Transform/Move Transform to Point");
}

ENGINE_DESCRIBE(JumpTransformToPoint) {
    OfferNode(type, "Tasks/Transform/Jump Transform to Point");
    ENGINE_FIELD(jumpHeight);
}

void JumpTransformToPoint::OnInitialize() {
    Base::OnInitialize();
    Bind(jumpHeight);
}

void JumpTransformToPoint::OnDeparture() {
    // The curve is drawn towards this point without reaching it: at t = 0.5 it has a weight of one
    // half, so between level ends a jumpHeight of 4 lifts the object by 2.
    midPosition = Math::Lerp(startPosition, targetPoint.Value(), 0.5f) + Math::Up * jumpHeight.Value();
}

Vec3 JumpTransformToPoint::PositionAt(float t) const {
    return KBezier::GetPointOnQuadraticCurve(t, startPosition, midPosition, targetPoint.Value());
}

}
