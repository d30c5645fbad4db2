#pragma once

#include "combat/weapons/Weapon.h"

namespace Engine {
class Collider;
}

namespace PavroKit::CharacterControls {
class TargetsDetectorModule;
}

namespace PavroKit::Healthies {
class Healthy;
}

namespace PavroKit::Weaponry {

/// Turns its holder towards the detected target while that is in range, and attacks it whenever the cooldown is over.
class WeaponAutoAttacking : public Weapon {
    ENGINE_TYPE(WeaponAutoAttacking, Weapon);

public:
    const Ref<PavroActor>& AttackTargetActor() const { return attackTargetActor; }
    const Ref<Healthies::Healthy>& AttackTargetHealthy() const { return attackTargetHealthy; }
    /// After the attack target was gained, changed or lost.
    Event<>& OnAttackTargetUpdated() { return onAttackTargetUpdated; }

    void SwitchAggressionMode(bool aggressive);

protected:
    void FrameUpdate() override;
    void OnAttackSpeedValueChange(float value) override;
    void OnInitialize() override;
    void OnActivate() override;
    void OnDeactivate() override;

    virtual void UpdateNextAttackTime() { nextAttackTime = Time::Now() + curAttackCooldown; }
    virtual void OnSwitchToAggressive() {}
    virtual void OnSwitchToPassive() {}
    /// Begins the wind-up that leads to `PerformAttackAction`.
    virtual void StartAttackingTarget(const Ref<Healthies::Healthy>& target) = 0;
    /// The target may have died or gone by now.
    virtual void PerformAttackAction(const Ref<Healthies::Healthy>& target) = 0;

    bool IsInRange(const SceneObject& object) const;
    void AnimateAttack() const { TriggerAnimation(animatorAttackTrigger); }

    Ref<CharacterControls::TargetsDetectorModule> targetsDetector;

private:
    void AttemptAttack();
    void FollowDetectedTarget();

    void OnFoundTarget(const Ref<Engine::Collider>& collider);
    void OnLostTarget();
    void OnAttackTargetDied();
    void StopListeningToDetector();

    void TakeAttackTarget(Ref<PavroActor> actor);
    void LoseAttackTarget();
    void DropAttackTarget();

    PavroFloat autoAttackRange{10};
    Engine::AnimationId animatorAttackTrigger = "Shoot";
    Event<> onAttackTargetUpdated;

    Ref<PavroActor> detectedTargetActor;
    Ref<PavroActor> attackTargetActor;
    Ref<Healthies::Healthy> attackTargetHealthy;
    float nextAttackTime = 0;
    bool isAggressive = false;
};

}
