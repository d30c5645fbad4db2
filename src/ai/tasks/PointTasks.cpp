/*
 * Works out points for later tasks and tests whether the way to a point is blocked. The locating
 * and sampling tasks do their work once in OnStart, write resultDestination and succeed in the
 * same tick through InstantTask. The linecast task writes no point and answers with its node state
 * instead.
 */
#include "ai/tasks/PointTasks.h"

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(GetActorFuturePosition) {
    OfferNode(type, "Tasks/Point/Locate/Get Actor Future Position");
    ENGINE_FIELD(target);
    ENGINE_FIELD(positionAfter);
    ENGINE_FIELD(resultDestination);
}

// Without the actor or its rigid body nothing is written and the node still succeeds, so
// resultDestination keeps its earlier value.
void GetActorFuturePosition::OnStart() {
    const Ref<PavroActor> actor = target.Value();
    if (!Has(actor, "target actor"))
        return;
    // A straight-line forecast from the present velocity: from x = 2 at 3 units per second, a
    // positionAfter of 2 gives x = 8.
    if (const auto body = actor->GetCachedComponent<Engine::RigidBody>(); Has(body, "rigid body on its target"))
        resultDestination.SetValue(actor->Owner()->Position() + body->Velocity() * positionAfter.Value());
}

ENGINE_DESCRIBE(GetPointAroundTargetTask) {
    OfferNode(type, "Tasks/Point/Locate/Get Point Around Target");
    ENGINE_FIELD(target);
    ENGINE_FIELD(orbitRadius);
    ENGINE_FIELD(orbitAngle);
    ENGINE_FIELD(resultDestination);
}

void GetPointAroundTargetTask::OnStart() {
    const Vec3 center = target.Value();
    // The unit direction from the target to the agent, turned about the up axis. The agent's own
    // distance drops out: with the defaults, an agent 10 away at the target's height yields a
    // point 6 away, 30 degrees further round.
    const Vec3 direction = Math::AngleAxis(orbitAngle.Value(), Math::Up) * Math::Normalized(AgentPosition() - center);
    resultDestination.SetValue(center + direction * orbitRadius.Value());
}

ENGINE_DESCRIBE(GetTargetPoint) {
    OfferNode(type, "Tasks/Point/Locate/Get Target Point");
    ENGINE_FIELD(target);
    ENGINE_FIELD(offset);
    ENGINE_FIELD(resultDestination);
}

ENGINE_DESCRIBE(SamplePointOnNavMeshTask) {
    OfferNode(type, "Tasks/Point/Manipulate/Sample On NavMesh");
    ENGINE_FIELD(point);
    ENGINE_FIELD(maxSearchDistance);
    ENGINE_FIELD(resultDestination);
    ENGINE_FIELD(areaMask);
}

void SamplePointOnNavMeshTask::OnStart() {
    // Read once, so that the search and the fallback use the same point.
    const Vec3 given = point.Value();
    resultDestination.SetValue(
        Engine::Navigation::SamplePosition(given, maxSearchDistance.Value(), areaMask.Value()).value_or(given));
}

ENGINE_DESCRIBE(LinecastToPointTask) {
    OfferNode(type, "Tasks/Collision Detection/Linecast To Point");
    ENGINE_FIELD(point);
    ENGINE_FIELD(offest);
    ENGINE_FIELD(succeedOnCollision);
    ENGINE_FIELD(collisionLayers);
}

BTNodeState LinecastToPointTask::OnUpdate() {
    const Vec3 shift = offest.Value();
    const auto hit = Engine::Physics::Linecast(AgentPosition() + shift, point.Value() + shift, collisionLayers.Value(),
                                               Engine::TriggerRule::Ignore);
    // With succeedOnCollision false, a hit gives Failure and a clear line Success; true swaps the
    // two.
    return hit.has_value() == succeedOnCollision.Value() ? BTNodeState::Success : BTNodeState::Failure;
}

}
