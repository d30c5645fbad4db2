#pragma once

#include "combat/animation/CharacterAnimator.h"
#include "core/influences/ControlReceiver.h"

namespace PavroKit::Healthies {
class Healthy;
}

namespace PavroKit::CharacterControls {

/// Animates the actor's deaths, hits and revivals, each only when asked to. An empty name leaves a parameter out.
class HealthyBasicsAnimatorModule final : public CharacterAnimatorModule {
    ENGINE_TYPE(HealthyBasicsAnimatorModule, CharacterAnimatorModule);

public:
    /// Hits are not animated while any suppressor is held. Being disabled drops them all.
    void AddGotHitAnimationSupressor(std::string_view suppressor);
    void RemoveGotHitAnimationSupressor(std::string_view suppressor);

protected:
    void OnInitialize() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnDeath();
    void OnTakenDamage();
    void OnRevive();
    void PickAnimation(Engine::AnimationId indexParam, int count) const;

    bool trackDeath = false;
    Engine::AnimationId deathAnimatorBoolParam = "Is Dead";
    Engine::AnimationId deathAnimatorTriggerParam = "Died";
    int deathAnimationsCount = 1;
    Engine::AnimationId deathAnimationIndexAnimatorParam = "Death Index";

    bool trackHitsTaken = false;
    Engine::AnimationId gotHitAnimatorTriggerParam = "Got Hit";
    int gotHitAnimationsCount = 1;
    Engine::AnimationId gotHitAnimationIndexAnimatorParam = "Got Hit Index";

    bool trackRevive = false;
    Engine::AnimationId reviveAnimatorTriggerParam = "Revived";

    Ref<Healthies::Healthy> healthy;
    ControlReceiver hitAnimationSuppressors;
};

}
