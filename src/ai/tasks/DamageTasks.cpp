/*
 * Deals damage along the path of a moving capsule, or directly to one chosen actor. The swept task
 * remembers where its point was, and each update sweeps from there to the current position. Each
 * collider found passes through `TryDamage`, which leaves out the agent itself and those already
 * hurt in this run. Subclasses supply only the moving point.
 */
#include "ai/tasks/DamageTasks.h"

#include "combat/abilities/tasks/TaskEffects.h"
#include "combat/health/Healthy.h"
#include "engine/physics/Physics.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(SweptDamageTask) {
    ENGINE_FIELD(completeOnStart);
    ENGINE_FIELD(layerMask);
    ENGINE_FIELD(damage);
    ENGINE_FIELD(height);
    ENGINE_FIELD(width);
}

void SweptDamageTask::OnInitialize() {
    agentCollider = agent->GetCachedComponent<Engine::Collider>();
    recentlyDamagedColliders.reserve(maxHitsPerSweep);
    Bind(damage, height, width);
}

void SweptDamageTask::OnStart() {
    lastPosition = MovingPoint();
    recentlyDamagedColliders.clear();
}

BTNodeState SweptDamageTask::OnUpdate() {
    const Vec3 position = MovingPoint();
    // `std::exchange` hands over the old position while storing the new one, so successive sweeps
    // join without gaps.
    Sweep(std::exchange(lastPosition, position), position);
    return completeOnStart ? BTNodeState::Success : BTNodeState::Running;
}

void SweptDamageTask::Sweep(Vec3 from, Vec3 to) {
    using Engine::Physics;
    // With the default height of 2 and width of 0.5, the sphere centres lie 2 apart and the radius
    // is 0.25, so the capsule measures 2.5 from end to end.
    const Vec3 top = from + Math::Up * height.Value();
    const float radius = width.Value() * 0.5f;

    // A cast needs a direction, and dividing by a distance near 0 would give none. A point that
    // barely moves is therefore tested by overlap on the spot.
    if (const float distance = Math::Distance(from, to); distance > Math::TinyLength) {
        std::array<Engine::CastHit, maxHitsPerSweep> hits;
        const int count =
            Physics::CapsuleCastAll(from, top, radius, (to - from) / distance, distance, hits, layerMask.Value());
        for (const Engine::CastHit& hit : std::span(hits).first(count))
            TryDamage(hit.collider);
    } else {
        std::array<Ref<Engine::Collider>, maxHitsPerSweep> colliders;
        const int count = Physics::OverlapCapsule(from, top, radius, colliders, layerMask.Value());
        for (const Ref<Engine::Collider>& collider : std::span(colliders).first(count))
            TryDamage(collider);
    }
}

void SweptDamageTask::TryDamage(const Ref<Engine::Collider>& collider) {
    if (collider == agentCollider || std::ranges::count(recentlyDamagedColliders, collider) > 0)
        return;
    if (const auto healthy = collider->GetComponent<Healthies::Healthy>()) {
        TaskEffects::Damage(healthy, damage.Value(), agent);
        // Only damaged colliders are remembered; one without health is looked up again if a later
        // sweep meets it.
        recentlyDamagedColliders.push_back(collider);
    }
}

ENGINE_DESCRIBE(PointDamageTask) {
    OfferNode(type, "Tasks/Damage/Point Damage");
    ENGINE_FIELD(targetPoint);
}

void PointDamageTask::OnInitialize() {
    // The base call caches the agent's own collider, without which `TryDamage` could not leave it
    // out.
    Base::OnInitialize();
    Bind(targetPoint);
}

ENGINE_DESCRIBE(ContactDamageTask) {
    OfferNode(type, "Tasks/Damage/Contact Damage");
}

ENGINE_DESCRIBE(DamageTargetTask) {
    OfferNode(type, "Tasks/Damage/Damage Target");
    ENGINE_FIELD(agentIsTarget);
    ENGINE_FIELD(target);
    ENGINE_FIELD(damage);
}

void DamageTargetTask::OnStart() {
    if (const auto healthy = TaskEffects::HealthOf(agentIsTarget ? Ref<PavroActor>(agent) : target.Value()))
        TaskEffects::Damage(healthy, damage.Evaluate(), agent);
}

}
