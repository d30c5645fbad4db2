#pragma once

#include "combat/projectiles/Projectile.h"
#include "combat/weapons/Weapon.h"

namespace Engine {
class ParticleEffect;
}

namespace PavroKit::Weaponry {

/// Marks a weapon that attacks only when it is told to.
class WeaponManualAttacking : public Weapon {
    ENGINE_TYPE(WeaponManualAttacking, Weapon);
};

/// Marks a manual weapon for close combat.
class MeleeWeapon : public WeaponManualAttacking {
    ENGINE_TYPE(MeleeWeapon, WeaponManualAttacking);
};

/// Fires on request, or for as long as its fire is open, as often as its cooldown allows.
class RangedWeapon : public WeaponManualAttacking {
    ENGINE_TYPE(RangedWeapon, WeaponManualAttacking);

public:
    virtual void Fire(Vec3 direction, const Ref<Healthies::Healthy>& targetHealthy);
    /// Along the muzzle.
    void Fire(const Ref<Healthies::Healthy>& targetHealthy = nullptr);

    void OpenFire() { fireOpened = true; }
    void CloseFire() { fireOpened = false; }
    void SetOpenedFireDirection(Vec3 direction) { openedFireDirection = direction; }

    const Ref<SceneObject>& Muzzle() const { return muzzle; }
    float CooldownEndTime() const { return cooldownEndTime; }
    Event<Ref<Projectile>>& OnFiredProjectile() { return onFiredProjectile; }

protected:
    void OnDestroyed() override;
    void FrameUpdate() override;
    void OnAttackSpeedValueChange(float value) override;
    void OnInitialize() override;

private:
    void StartCooldown();

    Ref<SceneObject> muzzle;
    Ref<Projectile> defaultProjectile;
    Ref<Engine::ParticleEffect> muzzleFlashPS;
    Event<Ref<Projectile>> onFiredProjectile;

    bool fireOpened = false;
    Vec3 openedFireDirection;
    float cooldownEndTime = 0;
    float damageMultiplier = 1;
    float attackSpeedMultiplier = 1;
    ProjectilePool projectilesPool;
};

}
