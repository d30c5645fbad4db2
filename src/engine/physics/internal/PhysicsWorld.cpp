/*
 * Runs the physics step and the interpolation between steps. A step hands every simulated body and
 * the obstacles within its reach to the solver, writes the results back, then compares what
 * overlaps each trigger with the step before and tells listeners of new arrivals. Interpolate only
 * changes where bodies are shown. A matrix of layers, read from the project, decides both what
 * bodies collide with and what triggers notice.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/content/Project.h"
#include "engine/loop/FrameSteps.h"
#include "engine/loop/Log.h"
#include "engine/loop/Time.h"
#include "engine/physics/Physics.h"

namespace Engine::Detail {

namespace {

/// Beyond its own travel, how far a body may be pushed in one step.
constexpr float pushAllowance = 0.2f;
// Bullet treats a mass of 0 as immovable, so masses of zero or less are raised to this.
constexpr float lightestMass = 1e-3f;

void StepPhysics() {
    PhysicsWorld::Current().Step();
}

void InterpolateBodies() {
    PhysicsWorld::Current().Interpolate();
}

Ref<RigidBody> BodyOf(const Collider& collider) {
    return collider.Owner()->GetComponentInParents<RigidBody>();
}

// Disabled listeners count too. What came in while one was disabled is thus already known, and is
// not announced late once it is enabled.
bool HasTriggerListener(const Collider& trigger) {
    return std::ranges::any_of(trigger.Owner()->Components(),
                               [](const Ref<Component>& component) { return Cast<ITriggerListener>(component.Get()); });
}

}

ENGINE_FRAME_STEP(Physics, StepPhysics);
ENGINE_FRAME_STEP(Navigation, InterpolateBodies);

PhysicsWorld::PhysicsWorld() {
    layerMatrix.fill(LayerMask::All);
    const Project& project = Project::Current();
    for (const std::vector<std::string>& pair : project.ignoredCollisions) {
        // An entry without exactly two names gets -1, and so fails the same check as a bad layer.
        const int a = pair.size() == 2 ? project.LayerIndex(pair[0]) : -1;
        const int b = pair.size() == 2 ? project.LayerIndex(pair[1]) : -1;
        if (std::min(a, b) < 0 || std::max(a, b) >= LayerCount) {
            Log::Error(
                fmt::format("project.yaml: ignoredCollisions: [{}] is not a pair of layers", fmt::join(pair, ", ")));
            continue;
        }
        // Cleared in both rows, so that a lookup from either layer gives the same answer.
        layerMatrix[a] = layerMatrix[a] & ~LayerMask::Of(b);
        layerMatrix[b] = layerMatrix[b] & ~LayerMask::Of(a);
    }
}

void PhysicsWorld::Add(RigidBody& body) {
    // The solver is built with the first body, so a world without bodies does without one.
    if (!dynamics)
        dynamics.emplace();
    // A new id with every enabling, so a returning body never takes up the proxy of its earlier
    // life.
    body.serial = ++lastBodySerial;
    bodies.push_back(&body);
}

void PhysicsWorld::Remove(RigidBody& body) {
    std::erase(bodies, &body);
}

void PhysicsWorld::Step() {
    lastStepTime = Time::Now();
    // Bodies move first, so that triggers are tested against where this step leaves them.
    if (dynamics)
        MoveBodies(*dynamics);

    // Listeners may move, enable and destroy anything, so none runs until all arrivals are known.
    FindArrivals();
    for (const Arrival& arrival : arrivals)
        Announce(arrival);
    arrivals.clear();
}

void PhysicsWorld::Interpolate() {
    // A quarter of a step after the last one, this is 0.25. The clamp keeps a late frame from
    // showing bodies past the end of their stride.
    const float share = Math::Clamp01((Time::Now() - lastStepTime) / Time::physicsStep);
    for (RigidBody* body : bodies)
        body->ShowStride(share);
}

void PhysicsWorld::MoveBodies(Dynamics& solver) {
    for (RigidBody* body : bodies) {
        // One such velocity would make the reach and the solver's results meaningless. A speed
        // whose square overflows is caught as well.
        if (!std::isfinite(Math::SqrLength(body->velocity)))
            body->velocity = {};
        Place(solver, *body);
    }
    solver.Step(Time::physicsStep);
    // A second loop, because the solver must know all bodies before it steps, and MotionOf is
    // valid only after that.
    for (RigidBody* body : bodies) {
        const Dynamics::Motion motion = solver.MotionOf(body->serial);
        body->FinishStep(motion.position, motion.velocity);
    }
}

void PhysicsWorld::Place(Dynamics& solver, const RigidBody& body) {
    const SceneObject& object = *body.Owner();
    const LayerMask collidesWith = layerMatrix[object.Layer()];
    const Quat toLocal = Math::Inverse(object.Rotation());
    // Colliders stand where the object is shown, which for an interpolated body lags behind its
    // real position, so the lag is added. At a speed of 10, a step of 0.02 s and a lag of 0.1, the
    // reach is 0.2 + 0.2 + 0.1 = 0.5.
    const float reach = Math::Length(body.velocity) * Time::physicsStep + pushAllowance +
                        Math::Distance(body.Position(), object.Position());

    bodyParts.clear();
    object.AppendComponentsInChildren(bodyColliders, Inactive::Skip);
    for (const Ref<Collider>& collider : bodyColliders) {
        // Colliders below another body in the hierarchy belong to that one, and triggers stop
        // nothing.
        if (!collider->IsActiveAndEnabled() || collider->IsTrigger() || BodyOf(*collider).Get() != &body)
            continue;
        const Solid part = collider->WorldSolid();
        PlaceObstaclesNear(solver, part, reach, collidesWith);
        // Measured from the object's shown position, as WorldSolid is, and not from the body's.
        // The result stays the same while the body moves, which lets the solver keep its proxy.
        bodyParts.push_back(
            {toLocal * (part.center - object.Position()), toLocal * part.rotation, part.core, part.radius});
    }
    // The next call appends to this list, so it must be left empty; this also lets go of the
    // references.
    bodyColliders.clear();

    solver.PlaceBody(body.serial, {.motion = {body.Position(), body.velocity},
                                   .rotation = object.Rotation(),
                                   .gravity = body.useGravity ? Physics::gravity : Vec3(),
                                   .mass = std::max(lightestMass, body.mass),
                                   .layer = object.Layer(),
                                   .collidesWith = collidesWith.bits,
                                   .parts = bodyParts});
}

void PhysicsWorld::PlaceObstaclesNear(Dynamics& solver, const Solid& part, float reach, LayerMask layers) {
    Solid surroundings = part;
    // A larger radius widens the part evenly on all sides; a box becomes a rounded one.
    surroundings.radius += reach;
    for (const ColliderIndex::Match& match : colliders.Overlap(surroundings, {layers, false})) {
        // Colliders of simulated bodies, this one's own included, reach the solver through
        // PlaceBody. Those of kinematic or disabled bodies are obstacles. One that is near several
        // parts is placed repeatedly under the same id, which does no more than update it.
        const Ref<RigidBody> body = BodyOf(*match.collider);
        if (!body || !body->IsSimulated())
            solver.PlaceObstacle(match.serial, match.collider->WorldSolid(), match.collider->Owner()->Layer());
    }
}

void PhysicsWorld::FindArrivals() {
    // What the last step found becomes the earlier list. It was sorted then, as the binary search
    // below requires.
    visits.swap(earlierVisits);
    visits.clear();
    for (Collider* trigger : colliders.Triggers()) {
        if (!HasTriggerListener(*trigger))
            continue;
        const LayerMask layers = layerMatrix[trigger->Owner()->Layer()];
        for (const ColliderIndex::Match& match : colliders.Overlap(trigger->WorldSolid(), {layers})) {
            if (match.collider->Owner() == trigger->Owner())
                continue;
            // Serials stand for the colliders, so one that was disabled and enabled again counts
            // as new. If 3 and 8 met before, that pair is not an arrival; once 8 returns as 12,
            // the pair 3 and 12 is.
            const Visit& visit = visits.emplace_back(ColliderIndex::SerialOf(*trigger), match.serial);
            if (!std::ranges::binary_search(earlierVisits, visit))
                arrivals.push_back({visit, trigger, match.collider});
        }
    }
    std::ranges::sort(visits);
    // Matches come in no order, so sorting by serials makes the order of announcements repeatable.
    std::ranges::sort(arrivals, {}, &Arrival::visit);
}

void PhysicsWorld::Announce(const Arrival& arrival) {
    const SceneObject& object = *arrival.trigger->Owner();
    // Goes by index and asks for the size each time, since a listener may add or remove components
    // of this very object.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        // An earlier listener may have put either away, or even have brought it back somewhere else.
        if (arrival.visit !=
            Visit(ColliderIndex::SerialOf(*arrival.trigger), ColliderIndex::SerialOf(*arrival.visitor)))
            return;
        Component* component = object.Components()[i].Get();
        if (auto* listener = Cast<ITriggerListener>(component); listener && component->IsActiveAndEnabled())
            Guarded(component, [&] { listener->OnTriggerEntered(arrival.visitor); });
    }
}

}
