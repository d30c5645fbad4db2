#pragma once

#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileExtensions.h"
#include "combat/weapons/WeaponAutoAttacking.h"

namespace Engine {
class ParticleEffect;
}

namespace PavroKit::Weaponry {

/// An automatic weapon whose attack is one pooled projectile, shot a moment after the attack animation starts.
class RangedWeaponAutoAttacking : public WeaponAutoAttacking {
    ENGINE_TYPE(RangedWeaponAutoAttacking, WeaponAutoAttacking);

public:
    /// Shoots copies of `projectile` from now on, and destroys the earlier ones, also those in flight.
    void SetProjectile(const Ref<Projectile>& projectile) { StockProjectilePool(projectilesPool, projectile, this); }

    const Ref<SceneObject>& Muzzle() const { return muzzle; }
    Event<Ref<Projectile>>& OnShotProjectile() { return onShotProjectile; }

protected:
    void OnDestroyed() override;
    void OnInitialize() override;
    void StartAttackingTarget(const Ref<Healthies::Healthy>& target) override;
    void PerformAttackAction(const Ref<Healthies::Healthy>& target) override;
    virtual void OnProjectileShot([[maybe_unused]] const Ref<Projectile>& projectile) {}

    float shootDelay = 0.15f;

private:
    Routine Attack(Ref<Healthies::Healthy> target);
    Vec3 AimAt(Vec3 point) const;
    Healthies::HitInfo RollHit() const;

    Ref<Projectile> defaultProjectile;
    Ref<SceneObject> muzzle;
    /// Shoots level, at the muzzle's height.
    bool flattenProjectileYDirection = true;
    ProjectileExtensionContainer extensionsContainer;
    PavroFloat inaccuracyAngle{0};
    float damageWigglePercentage = 0.05f;
    SFXClips shotAudio;
    Ref<Engine::ParticleEffect> shotPS;
    Event<Ref<Projectile>> onShotProjectile;

    std::vector<std::unique_ptr<ProjectileExtensionPool>> defaultExtensionPools;
    ProjectilePool projectilesPool;
};

}
