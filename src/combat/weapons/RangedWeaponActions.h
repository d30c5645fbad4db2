#pragma once

#include "combat/weapons/ManualWeapons.h"

namespace PavroKit::Weaponry {

/// An action that works only on a `RangedWeapon`.
class RangedWeaponAction : public WeaponAction {
    ENGINE_TYPE(RangedWeaponAction, WeaponAction);

public:
    bool CanPerform() override { return weaponMuzzle && Base::CanPerform(); }

protected:
    void OnInitialize() override;

    Ref<RangedWeapon> rangedWeapon;
    Ref<SceneObject> weaponMuzzle;
};

/// Turns the holder to its point of interest and shoots: one projectile of its own, and the weapon's if that is ready.
class BasicProjectileShot final : public RangedWeaponAction {
    ENGINE_TYPE(BasicProjectileShot, RangedWeaponAction);

public:
    /// Shoots copies of `projectile` from now on, and destroys the earlier ones, also those in flight.
    void SetProjectile(const Ref<Projectile>& projectile);

    bool CanPerform() override { return pointOfInterset && Base::CanPerform(); }
    void OnDestroyed() override { projectilesPool.Uninitialize(); }

protected:
    void OnInitialize() override;
    void OnPerformanceInputReleased() override {}
    void StartPerformance() override;
    void InterruptPerformance() override { performanceEnum.Stop(); }

private:
    Routine Perform();
    void Shoot(Vec3 direction);
    void ReleaseHolder();

    Ref<Projectile> defaultProjectile;
    float beforeShotDelay = 0.1f;
    float afterShotDelay = 0.1f;
    Engine::AnimationId shootAnimationTrigger = "Basic Shot";

    ProjectilePool projectilesPool;
    RoutineHandle performanceEnum;
    Ref<SceneObject> pointOfInterset;
    /// The holder goes on aiming for a moment after a performance.
    bool isInAfterPerformance = false;
};

}
