/*
 * Carries out the plain forms of the actions, which write the body's position or rotation directly
 * in each update. Completion is judged after the step, so an action can finish in the same update
 * in which it arrives. Going around a target only works out its destination here, for a derived
 * action to walk to.
 */
#include "ai/motor/ActionKinds.h"

#include "ai/motor/AIMotor.h"

namespace PavroKit::AI3::Motor {

void GoToPointAction::OnUpdate() {
    constexpr float speed = 4;
    // Compared with a squared distance, so the body arrives at about 0.71 units.
    constexpr float sqrArrivalDistance = 0.5f;

    motorTransform.SetPosition(
        Math::MoveTowards(motorTransform.Position(), request.destination, speed * Time::Delta()));
    if (Math::SqrDistance(motorTransform.Position(), request.destination) < sqrArrivalDistance)
        Complete();
}

void ChaseTargetAction::OnUpdate() {
    if (InterruptIfTargetIsGone())
        return;
    const Vec3 goal = request.target->Position();
    motorTransform.SetPosition(Math::MoveTowards(motorTransform.Position(), goal, request.chaseSpeed * Time::Delta()));
    // `MoveTowards` does not overshoot, so even a stopping distance of 0 can be met.
    if (request.completeOnArrival && Math::Distance(motorTransform.Position(), goal) <= request.stoppingDistance)
        Complete();
}

bool ChaseTargetAction::InterruptIfTargetIsGone() {
    if (request.target)
        return false;
    // Going through the motor releases the action and tells its requester, whose callback may
    // start something new. Callers must therefore return at once on true.
    motor.InterruptCategoryActiveAction(AIMotor::ActionCategories::MainMovement);
    return true;
}

void GoAroundTargetAction::OnStart() {
    // Height is left out: a body 3 units out and 4 up has an orbit distance of 3. The destination
    // takes its height from the target point.
    const Vec3 outwards = Math::ProjectOnPlane(motorTransform.Position() - request.targetPoint, Math::Up);
    const float radius = request.curDistanceIsOrbitDistance ? Math::Length(outwards) : request.orbitDistance;
    destination = request.targetPoint + Math::AngleAxis(request.angle, Math::Up) * Math::Normalized(outwards) * radius;
}

void GoAroundTargetAction::OnUpdate() {
    throw std::logic_error("Not implemented: going around a target needs a motor that navigates.");
}

void GoThroughPointAction::OnUpdate() {
    throw std::logic_error("Not implemented: going through a point needs a motor that navigates.");
}

void BodyLookAtTargetAction::OnUpdate() {
    // About 8 degrees.
    constexpr float alignedDot = 0.99f;

    const Vec3 point = request.targetTransform ? request.targetTransform->Position() : request.targetPoint;
    const Vec3 direction = Math::ProjectOnPlane(point - motorTransform.Position(), Math::Up);
    const Quat facing = Math::LookRotation(direction);

    if (request.lookSpeed > 0) {
        // Turns by a share of the remaining angle: speed 5 and a 0.02 s frame close a tenth of it,
        // so the turn slows towards its end.
        motorTransform.SetRotation(Math::Slerp(motorTransform.Rotation(), facing, request.lookSpeed * Time::Delta()));
        const bool isAligned = Math::Dot(Math::Normalized(direction), motorTransform.Forward()) > alignedDot;
        if (!request.completeOnArrival || !isAligned)
            return;
    }
    // Reached at once without a look speed, or when nearly aligned, to close the last few degrees
    // before completing.
    motorTransform.SetRotation(facing);
    if (request.completeOnArrival)
        Complete();
}

}
