/*
 * Hits or heals actors by turning each target into its health component and skipping those that
 * have none. The damage tasks do their work in OnStart, the healing ones in OnUpdate, which
 * returns Success even when nobody was healed. Both tasks that work on lists get their targets
 * from TargetListTask::Targets, while the box task asks the physics engine who is there. Hits go
 * through TaskEffects::Damage with the ability's actor as hitter; heals call the component
 * directly.
 */
#include "combat/abilities/tasks/HealthTasks.h"

#include "combat/abilities/tasks/TaskEffects.h"
#include "combat/health/Healthy.h"
#include "core/actors/ComponentProvider.h"
#include "core/device/ScreenShaker.h"
#include "core/influences/TimeScaler.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace PavroKit::CharacterControls {

using Healthies::Healthy;

ENGINE_DESCRIBE(DamageTargetNode) {
    OfferNode(type, "Tasks/Combat/Damage/Damage Target");
    ENGINE_FIELD(damage);
    ENGINE_FIELD(target);
}

void DamageTargetNode::OnStart() {
    // Without a target, or with one that has no health, the damage is not even evaluated.
    if (const Ref<Healthy> healthy = TaskEffects::HealthOf(target.Value()))
        TaskEffects::Damage(healthy, damage.Evaluate(), actor);
}

ENGINE_DESCRIBE(TargetListTask) {
    ENGINE_FIELD(targets);
}

std::vector<Ref<Healthy>> TargetListTask::Targets() const {
    const PlainObject& list = targets.Value();
    std::vector<Ref<Healthy>> found;
    // The stored type must match one of the two vectors exactly. A list of health components is
    // copied as it is, one of actors is mapped through HealthOf. An empty property gives no
    // targets and no error; only an object of another type is reported.
    if (const auto* healthies = list.As<std::vector<Ref<Healthy>>>())
        found = *healthies;
    else if (const auto* actors = list.As<std::vector<Ref<PavroActor>>>())
        std::ranges::transform(*actors, std::back_inserter(found), &TaskEffects::HealthOf);
    else if (list)
        ReportError("The targets are not a list of health components or of actors.");
    // HealthOf yields null for a missing actor or one without health, and a health list may hold
    // nulls itself. Callers dereference the entries unchecked, so this must stay after both
    // branches.
    std::erase(found, nullptr);
    return found;
}

ENGINE_DESCRIBE(DamageTargetsNode) {
    OfferNode(type, "Tasks/Combat/Damage/Damage Targets");
    ENGINE_FIELD(damage);
}

void DamageTargetsNode::OnStart() {
    const auto victims = Targets();
    if (victims.empty())
        return;
    // Evaluated once, before the first hit, so that all victims take the same amount even if a hit
    // changes what the damage is computed from.
    const float amount = damage.Evaluate();
    for (const Ref<Healthy>& victim : victims)
        TaskEffects::Damage(victim, amount, actor);
}

ENGINE_DESCRIBE(SendDamageInShapeNode) {
    OfferNode(type, "Tasks/Combat/Damage/Send Damage In Shape");
    ENGINE_FIELD(shape);
    ENGINE_FIELD(centerPointActor);
    ENGINE_FIELD(offset);
    ENGINE_FIELD(halfExtents);
    ENGINE_FIELD(layerMask);
    ENGINE_FIELD(damage);
    ENGINE_FIELD(freezeTimeOnHit);
    ENGINE_FIELD(freezeDuration);
    ENGINE_FIELD(shakeScreenOnHit);
    ENGINE_FIELD(amplitude);
    ENGINE_FIELD(frequency);
    ENGINE_FIELD(shakeDuration);
}

void SendDamageInShapeNode::OnStart() {
    const Ref<PavroActor> named = centerPointActor.Value();
    const Ref<PavroActor>& center = named ? named : actor;
    // A swing that damaged nobody ends here, so neither the freeze nor the shake happens on a
    // miss.
    if (!center || !DamageAround(*center->Owner()))
        return;

    if (freezeTimeOnHit)
        TimeScaler::SetTimeScaleForDuration(GUID(), 0, freezeDuration);
    if (shakeScreenOnHit)
        ScreenShaker::Shake(amplitude, frequency, shakeDuration);
}

bool SendDamageInShapeNode::DamageAround(const SceneObject& center) {
    // Room for 20 colliders in one blow. Those without health take up slots too, so the layer mask
    // also decides how many victims fit.
    std::array<Ref<Engine::Collider>, 20> colliders;
    const int count = Engine::Physics::OverlapBox(center.Position() + center.TransformDirection(offset), halfExtents,
                                                  center.Rotation(), colliders, layerMask.Value());
    bool damagedAny = false;
    // Only the first count entries were filled by the query; the rest of the array is still empty
    // and must not be dereferenced.
    for (const Ref<Engine::Collider>& collider : std::span(colliders).first(count)) {
        if (const Ref<Healthy> healthy = ComponentProvider::GetComponent<Healthy>(collider->Owner())) {
            // The damage is evaluated anew for each collider. An owner with two colliders in the
            // box is hit twice: at a damage of 10, that makes two hits of 10.
            TaskEffects::Damage(healthy, damage.Evaluate(), actor);
            damagedAny = true;
        }
    }
    return damagedAny;
}

ENGINE_DESCRIBE(HealTargetTask) {
    OfferNode(type, "Tasks/Combat/Heal/Heal Target");
    ENGINE_FIELD(healAmount);
    ENGINE_FIELD(targetActor);
}

BTNodeState HealTargetTask::OnUpdate() {
    // Target is virtual: InstantHealTask reuses this whole update and only swaps in the ability's
    // own actor when targetIsThisActor is set.
    if (const Ref<Healthy> healthy = TaskEffects::HealthOf(Target()))
        healthy->Heal(healAmount.Evaluate());
    return BTNodeState::Success;
}

ENGINE_DESCRIBE(InstantHealTask) {
    OfferNode(type, "Tasks/Combat/Heal/Instant Heal");
    ENGINE_FIELD(targetIsThisActor);
}

ENGINE_DESCRIBE(HealTargetsTask) {
    OfferNode(type, "Tasks/Combat/Heal/Heal Targets");
    ENGINE_FIELD(healAmount);
}

BTNodeState HealTargetsTask::OnUpdate() {
    // Targets hands over a list without nulls, so each patient can be healed unchecked. The amount
    // is evaluated once and shared by all.
    if (const auto patients = Targets(); !patients.empty()) {
        const float amount = healAmount.Evaluate();
        for (const Ref<Healthy>& patient : patients)
            patient->Heal(amount);
    }
    return BTNodeState::Success;
}

}
