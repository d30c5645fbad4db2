/*
 * Carries out the motor's actions with the navigation agent. Walking actions give it a destination
 * or path and watch for arrival, while dashes and link crossings move the body directly. What an
 * action changes on the agent when it starts is undone in `OnConclude`, which runs after
 * completion and interruption alike.
 */
#include "ai/motor/NavActions.h"

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"

namespace PavroKit::AI3::Motor {

namespace {

constexpr std::string_view goThroughInfluenceId = "navGoThroughPointAction";

}

void NavGoToPointAction::OnStart() {
    startFrame = Time::FrameCount();
    navAgent->SetDestination(request.destination);
}

void NavGoToPointAction::OnUpdate() {
    // Arrival is not judged in the frame that set the destination, so at least one frame passes
    // before completion.
    if (Time::FrameCount() != startFrame && HasArrived())
        Complete();
}

void NavChaseTargetAction::OnUpdate() {
    // While a link is being crossed, the routine alone moves the body, and no new path is set.
    if (InterruptIfTargetIsGone() || linkCrossing.IsRunning())
        return;
    if (const auto& link = navAgent->CurrentOffMeshLink()) {
        linkCrossing = motor.StartRoutine(CrossOffMeshLink(link->end));
        return;
    }

    // With no path to the target in this update, the agent keeps the one it has.
    if (!navAgent->CalculatePath(request.target->Position(), path))
        return;
    if (request.completeOnArrival && IsPathWithinStoppingDistance())
        Complete();
    else
        navAgent->SetPath(path);
}

// Sums the squares of the segments, so a chase along a bent path stops early.
bool NavChaseTargetAction::IsPathWithinStoppingDistance() const {
    const auto corners = path.Corners();
    float sqrLength = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        sqrLength += Math::SqrDistance(corners[i - 1], corners[i]);
    // Segments of 3 and 4 sum to 25, which meets a stopping distance of 5 although the path is 7
    // long. A path with fewer than two corners sums to 0 and counts as within.
    return sqrLength <= request.stoppingDistance * request.stoppingDistance;
}

Routine NavChaseTargetAction::CrossOffMeshLink(Vec3 end) {
    const Vec3 start = motorTransform.Position();
    const float duration = TravelDuration(Math::Distance(start, end), request.chaseSpeed);

    float elapsed = 0;
    // A duration of 0 skips the loop, and with it the division, and finishes the link at once.
    while (elapsed < duration) {
        motorTransform.SetPosition(Math::Lerp(start, end, elapsed / duration));
        elapsed += Time::Delta();
        co_await Engine::NextFrame();
    }
    navAgent->CompleteOffMeshLink();
}

void NavChaseTargetAction::OnConclude() {
    PacedNavAction::OnConclude();
    // Otherwise the routine would go on moving the body after the chase has ended.
    linkCrossing.Stop();
}

void NavGoAroundTargetAction::OnStart() {
    // Works out `destination`, so it must come before the agent is sent there.
    GoAroundTargetAction::OnStart();
    navAgent->SetDestination(destination);
    HoldPace("navGoAroundTargetAction", request.speed);
    startFrame = Time::FrameCount();
}

void NavGoAroundTargetAction::OnUpdate() {
    if (Time::FrameCount() != startFrame && HasArrived())
        Complete();
}

// Gives nothing when an obstacle lies between the body and the target point of a dash that may not
// pass through it.
std::optional<Vec3> NavGoThroughPointAction::FindDestination() const {
    using Engine::Physics;
    // Lifts the casts a little so that they do not run along the ground.
    constexpr Vec3 clearOfGround{0, 0.25f, 0};
    constexpr float snapDistance = 5;
    constexpr int plainGround = 1;

    const Vec3 from = motorTransform.Position();
    const Vec3 direction = Math::Normalized(request.targetPoint - from);
    float beyond = request.distanceAfterTarget;
    if (IsDash() && !request.canDashThroughObstacles) {
        const Vec3 raisedTarget = request.targetPoint + clearOfGround;
        const LayerMask obstacles = request.obstaclesLayerMask;
        if (Physics::Linecast(from + clearOfGround, raisedTarget, obstacles, Engine::TriggerRule::Ignore))
            return std::nullopt;
        if (const auto hit =
                Physics::Raycast({raisedTarget, direction}, beyond, obstacles, Engine::TriggerRule::Ignore))
            beyond = hit->distance;
    }

    const Vec3 end = request.targetPoint + direction * beyond;
    // Falls back to the raw end point when there is no navigable place within the snap distance.
    return Engine::Navigation::SamplePosition(end, snapDistance, plainGround).value_or(end);
}

void NavGoThroughPointAction::OnStart() {
    const std::optional<Vec3> found = FindDestination();
    // A blocked dash counts as completed, not as refused: its requester gets the completion
    // callback.
    if (!found)
        return Complete();
    destination = *found;

    if (IsDash()) {
        // The dash sets the position itself, and the agent must not steer against it.
        navAgent->SetEnabled(false);
        startPosition = motorTransform.Position();
        startTime = Time::Now();
        dashDuration = TravelDuration(Math::Distance(startPosition, destination), request.speed);
    } else {
        if (request.speed > 0)
            navMotor.SetAgentSpeed(goThroughInfluenceId, request.speed);
        navAgent->SetDestination(destination);
    }
}

void NavGoThroughPointAction::OnUpdate() {
    if (IsDash())
        UpdateDash();
    else if (HasArrived())
        Complete();
}

void NavGoThroughPointAction::UpdateDash() {
    const float elapsed = Time::Now() - startTime;
    // A duration of 0 fails this test, so the body goes straight to the destination without a
    // division by zero.
    if (elapsed < dashDuration)
        return motorTransform.SetPosition(Math::Lerp(startPosition, destination, elapsed / dashDuration));
    motorTransform.SetPosition(destination);
    Complete();
}

// Reads the request to know what to undo, so the motor must end this action before it loads a new
// request into it.
void NavGoThroughPointAction::OnConclude() {
    if (IsDash())
        return navAgent->SetEnabled(true);
    if (request.speed > 0)
        navMotor.ResetAgentSpeed(goThroughInfluenceId);
    // Keeps the agent from walking on after an interruption.
    navAgent->ResetPath();
}

void NavBodyLookAtTargetAction::OnStart() {
    // Must be read before the next line overwrites it.
    originalUpdateRotation = navAgent->UpdatesRotation();
    // Leaves turning to this action, so that the agent does not turn the body along its path
    // meanwhile.
    navAgent->SetUpdatesRotation(false);
}

}
