// What projectiles ask about the colliders around them.
#pragma once

#include "combat/health/Healthy.h"
#include "core/actors/ComponentProvider.h"
#include "core/actors/PavroActor.h"
#include "engine/physics/Physics.h"

namespace PavroKit::Weaponry {

constexpr Engine::TriggerRule TriggerRuleFor(bool hitTriggers) {
    return hitTriggers ? Engine::TriggerRule::Collide : Engine::TriggerRule::Ignore;
}

/// The health of the actor on that very object, or none.
inline Ref<Healthies::Healthy> ActorHealthOf(const Ref<SceneObject>& object) {
    const auto actor = ComponentProvider::GetComponent<PavroActor>(object);
    return actor ? actor->GetCachedComponent<Healthies::Healthy>() : nullptr;
}

/// Visits the object of each of the ten nearest colliders in a sphere, so an object once per collider.
template <class Visit>
void ForEachObjectInSphere(Vec3 center, float radius, LayerMask layers, Engine::TriggerRule triggers, Visit visit) {
    std::array<Ref<Engine::Collider>, 10> detectedColliders;
    const int count = Engine::Physics::OverlapSphere(center, radius, detectedColliders, layers, triggers);
    for (const Ref<Engine::Collider>& collider : std::span(detectedColliders).first(count))
        visit(collider->Owner());
}

}
