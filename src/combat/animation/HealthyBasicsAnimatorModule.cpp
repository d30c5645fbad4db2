/*
 * Turns the death, damage and revival events of the actor's health into animator parameters. The
 * health is looked up once, at initialization; enabling subscribes to the events whose tracking is
 * on, and disabling unsubscribes from them. A death or a hit first picks a variant index and then
 * fires its trigger, while named suppressors can mute the hits.
 */
#include "combat/animation/HealthyBasicsAnimatorModule.h"

#include "combat/health/Healthy.h"
#include "engine/math/Random.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(HealthyBasicsAnimatorModule) {
    type.Menu("Healthy/Healthy Basics");
    ENGINE_FIELD(trackDeath);
    ENGINE_FIELD(deathAnimatorBoolParam).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(deathAnimatorTriggerParam).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(deathAnimationsCount);
    ENGINE_FIELD(deathAnimationIndexAnimatorParam).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(trackHitsTaken);
    ENGINE_FIELD(gotHitAnimatorTriggerParam).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(gotHitAnimationsCount);
    ENGINE_FIELD(gotHitAnimationIndexAnimatorParam).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(trackRevive);
    ENGINE_FIELD(reviveAnimatorTriggerParam).Asks(Engine::AnimatorNames::parameters);
}

void HealthyBasicsAnimatorModule::AddGotHitAnimationSupressor(std::string_view suppressor) {
    hitAnimationSuppressors.AddController(suppressor);
}

void HealthyBasicsAnimatorModule::RemoveGotHitAnimationSupressor(std::string_view suppressor) {
    hitAnimationSuppressors.RemoveController(suppressor);
}

void HealthyBasicsAnimatorModule::OnInitialize() {
    healthy = FindOnActor<Healthies::Healthy>();
}

void HealthyBasicsAnimatorModule::OnEnabled() {
    if (!healthy)
        return;

    if (trackDeath) {
        healthy->Events().OnDeath.Add(this, &HealthyBasicsAnimatorModule::OnDeath);
        // A death that came before this subscription raises no event here, so it is played at
        // once. Enabling the module again on a dead actor therefore fires the death trigger again.
        if (healthy->IsInitialized() && healthy->IsDead())
            OnDeath();
    }
    if (trackHitsTaken)
        healthy->Events().OnTakenDamage.Add(this, &HealthyBasicsAnimatorModule::OnTakenDamage);
    if (trackRevive)
        healthy->Events().OnRevive.Add(this, &HealthyBasicsAnimatorModule::OnRevive);
}

void HealthyBasicsAnimatorModule::OnDisabled() {
    if (healthy)
        healthy->Events().RemoveListener(this);
    hitAnimationSuppressors.RemoveAllControllers();
}

void HealthyBasicsAnimatorModule::OnDeath() {
    // The index goes in before the trigger, so that the transition the trigger starts already sees
    // the chosen variant.
    PickAnimation(deathAnimationIndexAnimatorParam, deathAnimationsCount);
    if (deathAnimatorTriggerParam)
        animator->SetTrigger(deathAnimatorTriggerParam);
    if (deathAnimatorBoolParam)
        animator->SetBool(deathAnimatorBoolParam, true);
}

void HealthyBasicsAnimatorModule::OnTakenDamage() {
    if (hitAnimationSuppressors.HasAnyController())
        return;

    PickAnimation(gotHitAnimationIndexAnimatorParam, gotHitAnimationsCount);
    animator->SetTrigger(gotHitAnimatorTriggerParam);
}

void HealthyBasicsAnimatorModule::OnRevive() {
    // OnDeath sets the bool only when deaths are tracked, so otherwise there is nothing to clear.
    if (trackDeath && deathAnimatorBoolParam)
        animator->SetBool(deathAnimatorBoolParam, false);
    animator->SetTrigger(reviveAnimatorTriggerParam);
}

void HealthyBasicsAnimatorModule::PickAnimation(Engine::AnimationId indexParam, int count) const {
    // With a count of 1 or less there is nothing to choose, and the index parameter keeps its
    // value.
    if (count > 1)
        animator->SetInteger(indexParam, Engine::Random::Range(0, count));
}

}
