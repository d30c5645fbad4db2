/*
 * Null-tolerant helpers that find an actor's health or animator through its cached components and
 * deliver hits, so that callers can chain them without checking each step.
 */
#include "combat/abilities/tasks/TaskEffects.h"

#include "combat/animation/CharacterAnimator.h"
#include "combat/health/Healthy.h"
#include "core/actors/PavroActor.h"

namespace PavroKit::TaskEffects {

Ref<Healthies::Healthy> HealthOf(const Ref<PavroActor>& actor) {
    return actor ? actor->GetCachedComponent<Healthies::Healthy>() : nullptr;
}

void Damage(const Ref<Healthies::Healthy>& target, float damage, const Ref<PavroActor>& hitter) {
    if (target)
        target->TakeDamage({damage, hitter, false});
}

Ref<Engine::Animator> AnimatorOf(const Ref<PavroActor>& actor) {
    // Either step may come up empty: the actor may be missing, or it may have no
    // CharacterAnimator.
    const auto host = actor ? actor->GetCachedComponent<CharacterControls::CharacterAnimator>() : nullptr;
    return host ? host->Animator() : nullptr;
}

}
