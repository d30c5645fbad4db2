/*
 * Turns an attack on a target into one pooled projectile. `StartAttackingTarget` runs a routine
 * that plays the animation, waits `shootDelay` and calls `PerformAttackAction`, which checks the
 * target again, aims, rolls the hit and launches. A subclass can replace the timing and still use
 * `PerformAttackAction` for the shot; its `OnProjectileShot` runs before the event reaches
 * listeners.
 */
#include "combat/weapons/RangedWeaponAutoAttacking.h"

#include "audio/players/SFXPlayer.h"
#include "combat/health/Healthy.h"
#include "core/logging/PavroDebugger.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/math/Random.h"

namespace PavroKit::Weaponry {

using Engine::Random;
using Healthies::Healthy;

ENGINE_DESCRIBE(RangedWeaponAutoAttacking) {
    ENGINE_FIELD(defaultProjectile);
    ENGINE_FIELD(muzzle);
    ENGINE_FIELD(flattenProjectileYDirection);
    ENGINE_FIELD(shootDelay);
    ENGINE_FIELD(extensionsContainer);
    ENGINE_FIELD(inaccuracyAngle);
    ENGINE_FIELD(damageWigglePercentage);
    ENGINE_FIELD(shotAudio);
    ENGINE_FIELD(shotPS);
    ENGINE_FIELD(onShotProjectile);
    ENGINE_METHOD(SetProjectile);
}

void RangedWeaponAutoAttacking::OnDestroyed() {
    Base::OnDestroyed();
    projectilesPool.Uninitialize();
    defaultExtensionPools.clear();
}

void RangedWeaponAutoAttacking::OnInitialize() {
    Base::OnInitialize();
    if (!muzzle)
        PavroDebugger::Log("Weapon", "There's no muzzle to shoot from.", LogType::Error, this);

    // A weapon may be initialized again for another holder; without clearing, its extensions would
    // then be bound twice.
    defaultExtensionPools.clear();
    for (const auto& original : extensionsContainer.extensions)
        if (original)
            defaultExtensionPools.push_back(std::make_unique<ProjectileExtensionPool>(*original));
    SetProjectile(defaultProjectile);
}

void RangedWeaponAutoAttacking::StartAttackingTarget(const Ref<Healthy>& target) {
    StartRoutine(Attack(target));
}

// Takes the target by value, since the routine outlives the call that passed it.
Routine RangedWeaponAutoAttacking::Attack(Ref<Healthy> target) {
    AnimateAttack();
    co_await Engine::Seconds(shootDelay);
    PerformAttackAction(target);
}

void RangedWeaponAutoAttacking::PerformAttackAction(const Ref<Healthy>& target) {
    // The target may have died or gone during the delay. The attack then ends without sound,
    // effect or projectile.
    if (!target || target->IsDead() || !muzzle || !projectilesPool.IsInitialized())
        return;

    SFXPlayer::Play(shotAudio);
    if (shotPS)
        shotPS->Play();

    const Ref<Projectile> projectile = projectilesPool.RequestUnit();
    const Vec3 direction = AimAt(target->TargetPoint()->Position());
    projectile->Initialize(RollHit(), muzzle->Position(), direction, target, &projectilesPool);
    for (const auto& extensions : defaultExtensionPools)
        extensions->BindOneTo(projectile);

    OnProjectileShot(projectile);
    onShotProjectile.Raise(projectile);
}

// Returns the offset to the point without normalizing it. The tilt about the muzzle's right axis
// comes after flattening, so even a level weapon shoots slightly up or down when it is inaccurate.
Vec3 RangedWeaponAutoAttacking::AimAt(Vec3 point) const {
    Vec3 direction = point - muzzle->Position();
    if (flattenProjectileYDirection)
        direction.y = 0;

    if (const float inaccuracy = inaccuracyAngle.Value(); inaccuracy > 0.001f) {
        direction = Math::AngleAxis(Random::Range(-inaccuracy, inaccuracy), Math::Up) * direction;
        direction = Math::AngleAxis(Random::Range(-inaccuracy, inaccuracy), muzzle->Right()) * direction;
    }
    return direction;
}

Healthies::HitInfo RangedWeaponAutoAttacking::RollHit() const {
    // Damage 100 at 0.05 gives a wiggle of 5, and the bounds passed are -5 and 6. Damage 5 gives
    // 0.25, which rounds to 0, so weak weapons do not vary.
    const int wiggle = Math::RoundToInt(damageWigglePercentage * static_cast<float>(curDamage));
    float amount = static_cast<float>(curDamage + Random::Range(-wiggle, wiggle + 1));

    // The first test keeps a chance of 0 from ever being critical, as a roll of exactly 0 would
    // pass the second.
    const bool isCritical = curCritChance > 0 && Random::Value() <= curCritChance;
    // Multiplies the damage after its wiggle: 102 at a critical damage of 1.5 becomes 153.
    if (isCritical)
        amount = Math::Round(curCritDamage * amount);
    return {amount, isCritical, /*isMissed*/ false, /*hitterIsPlayer*/ true, holderActor, /*isRanged*/ true};
}

}
