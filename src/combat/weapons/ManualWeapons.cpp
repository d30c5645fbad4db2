/*
 * Fires pooled projectiles for a weapon shot on request. A direct call and the per-frame check for
 * open fire both end in the directional `Fire`, which `cooldownEndTime` gates. Damage and attack
 * speed are read from the stats at the shot, then scaled by multipliers that `OnInitialize` took
 * from the equipment piece.
 */
#include "combat/weapons/ManualWeapons.h"

#include "combat/items/CombatEquipment.h"
#include "core/logging/PavroDebugger.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/effects/ParticleEffect.h"

namespace PavroKit::Weaponry {

using Healthies::Healthy;

ENGINE_DESCRIBE(WeaponManualAttacking) {}

ENGINE_DESCRIBE(MeleeWeapon) {}

ENGINE_DESCRIBE(RangedWeapon) {
    ENGINE_FIELD(muzzle);
    ENGINE_FIELD(defaultProjectile);
    ENGINE_FIELD(muzzleFlashPS);
    ENGINE_FIELD(onFiredProjectile);
    ENGINE_METHOD(OpenFire);
    ENGINE_METHOD(CloseFire);
    ENGINE_METHOD(SetOpenedFireDirection);
    type.Method("Fire", [](RangedWeapon& self) { self.Fire(); });
}

void RangedWeapon::OnDestroyed() {
    Base::OnDestroyed();
    projectilesPool.Uninitialize();
}

void RangedWeapon::OnInitialize() {
    if (!muzzle)
        PavroDebugger::Log("Weapon", "There's no muzzle to shoot from.", LogType::Error, this);
    StockProjectilePool(projectilesPool, defaultProjectile, this);

    // Equipment that is missing or of another kind leaves both multipliers at 1.
    const auto piece = Equipment().As<RPG::WeaponEquipment>();
    damageMultiplier = piece ? piece->AttackDamageMultiplier() : 1;
    attackSpeedMultiplier = piece ? piece->AttackSpeedMultiplier() : 1;
}

void RangedWeapon::OnAttackSpeedValueChange(float value) {
    Base::OnAttackSpeedValueChange(value);
    // A shot at speed 0 has put the next one off for ever.
    if (value > 0 && std::isinf(cooldownEndTime))
        StartCooldown();
}

void RangedWeapon::FrameUpdate() {
    if (IsActive() && fireOpened && Time::Now() > cooldownEndTime)
        Fire(openedFireDirection, nullptr);
}

void RangedWeapon::Fire(const Ref<Healthy>& targetHealthy) {
    if (muzzle)
        Fire(muzzle->Forward(), targetHealthy);
}

void RangedWeapon::Fire(Vec3 direction, const Ref<Healthy>& targetHealthy) {
    if (Time::Now() < cooldownEndTime || !muzzle || !projectilesPool.IsInitialized())
        return;

    // Without a damage stat the projectile still flies, with a hit of 0.
    const Healthies::HitInfo hit(damageSF ? damageSF->Value() * damageMultiplier : 0, holderActor, /*isRanged*/ true);
    const Ref<Projectile> projectile = projectilesPool.RequestUnit();
    projectile->Initialize(hit, muzzle->Position(), direction, targetHealthy, &projectilesPool);
    if (muzzleFlashPS)
        muzzleFlashPS->Play();

    // Started before the event is raised, so a listener that fires again at once meets the new
    // cooldown.
    StartCooldown();
    onFiredProjectile.Raise(projectile);
}

// At attack speed 2 with a multiplier of 1.5, the next shot is a third of a second away. Speed 0
// gives an infinite end time. Without a speed stat there is no wait.
void RangedWeapon::StartCooldown() {
    cooldownEndTime = Time::Now() + (attackSpeedSF ? 1 / (attackSpeedSF->Value() * attackSpeedMultiplier) : 0);
}

}
