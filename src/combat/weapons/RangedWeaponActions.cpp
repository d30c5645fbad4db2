/*
 * Performs an aimed shot as a timed routine that runs on the weapon. `Perform` claims the holder's
 * aim and aggressive state under `id`, waits, shoots, waits again and reports completion. It then
 * keeps the aim for another half second before `ReleaseHolder` gives everything back. A
 * performance started in that last stretch releases the old claims first and replaces the routine.
 */
#include "combat/weapons/RangedWeaponActions.h"

#include "combat/fighting/CharacterCombat.h"
#include "combat/motor/BodyRotationModule.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::Weaponry {

namespace {

constexpr std::string_view logTag = "Ranged Weapon Action";
constexpr std::string_view id = "BasicProjectileShot";
constexpr float ownProjectileDamage = 10;
constexpr float afterPerformanceDuration = 0.5f;

}

ENGINE_DESCRIBE(RangedWeaponAction) {}

void RangedWeaponAction::OnInitialize() {
    // For any other kind of weapon this is none, `weaponMuzzle` stays none with it, and
    // `CanPerform` refuses.
    rangedWeapon = weapon.As<RangedWeapon>();
    if (!rangedWeapon)
        return PavroDebugger::Log(logTag,
                                  "The weapon this action is assigned to is not ranged. The action will not work.",
                                  LogType::Error, weapon.Get());
    weaponMuzzle = rangedWeapon->Muzzle();
}

ENGINE_DESCRIBE(BasicProjectileShot) {
    type.Menu("Ranged Weapon/Basic Projectile Shot");
    ENGINE_FIELD(defaultProjectile);
    ENGINE_FIELD(beforeShotDelay);
    ENGINE_FIELD(afterShotDelay);
    ENGINE_FIELD(shootAnimationTrigger).Asks(Engine::AnimatorNames::parameters);
}

void BasicProjectileShot::OnInitialize() {
    Base::OnInitialize();
    if (!rangedWeapon)
        return;

    pointOfInterset = weapon->CharacterCombat()->PointOfInterest();
    if (!pointOfInterset)
        PavroDebugger::Log(logTag, "The holder has no point of interest to shoot at.", LogType::Error, weapon.Get());
    SetProjectile(defaultProjectile);
}

void BasicProjectileShot::SetProjectile(const Ref<Projectile>& projectile) {
    StockProjectilePool(projectilesPool, projectile, weapon.Get());
}

void BasicProjectileShot::StartPerformance() {
    // The routine stopped below is still waiting to release the holder and will not get there, so
    // its claims are given back here.
    if (isInAfterPerformance)
        ReleaseHolder();
    performanceEnum.Stop();
    performanceEnum = weapon->StartRoutine(Perform());
}

Routine BasicProjectileShot::Perform() {
    const Ref<CharacterControls::CharacterCombat> combat = weapon->CharacterCombat();
    isInAfterPerformance = false;
    combat->AddPotentialPoIContinuousApplier(id);
    // Taken before the delay: if the point moves during `beforeShotDelay`, the action's own
    // projectile still flies towards where it was.
    const Vec3 direction = pointOfInterset->Position() - weaponMuzzle->Position();
    if (bodyRotationModule)
        bodyRotationModule->SetLookingInDirection(id, direction);
    combat->AddAggressiveStateContributer(id);
    weapon->TriggerAnimation(shootAnimationTrigger);
    co_await Engine::Seconds(beforeShotDelay);

    Shoot(direction);
    // The body holds the fixed direction until the shot, then follows the point itself until
    // `ReleaseHolder` unlocks it.
    if (bodyRotationModule) {
        bodyRotationModule->UnsetLookingAtDirection(id);
        bodyRotationModule->LockAtTarget(id, pointOfInterset);
    }
    co_await Engine::Seconds(afterShotDelay);

    // Set first, since the completion callback may start the next performance.
    isInAfterPerformance = true;
    // From here `CanPerform` accepts again, although the holder goes on aiming through the wait
    // below.
    CompletePerformance();
    co_await Engine::Seconds(afterPerformanceDuration);
    ReleaseHolder();
}

// The action's own projectile has a fixed damage, names no holder and ignores the weapon's
// cooldown. The weapon's shot follows the muzzle's forward, not `direction`.
void BasicProjectileShot::Shoot(Vec3 direction) {
    if (projectilesPool.IsInitialized())
        projectilesPool.RequestUnit()->Initialize({ownProjectileDamage, nullptr, /*isRanged*/ false},
                                                  weaponMuzzle->Position(), direction, nullptr, &projectilesPool);
    rangedWeapon->Fire();
}

void BasicProjectileShot::ReleaseHolder() {
    isInAfterPerformance = false;
    weapon->CharacterCombat()->RemovePotentialPoIContinuousApplier(id);
    if (bodyRotationModule)
        bodyRotationModule->UnlockTarget(id);
    weapon->CharacterCombat()->RemoveAggressiveStateContributer(id);
}

}
