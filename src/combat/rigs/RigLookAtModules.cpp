/*
 * Two modules choose what a character's look-at rig aims at: a fixed point, or the target of its
 * current auto-attacking weapon. Each finds its components at initialization, subscribes to combat
 * events when enabled, and unsubscribes and lets go when disabled. They share one rig controller
 * and sign their requests with their own hash, so neither removes a target that the other has set
 * since.
 */
#include "combat/rigs/RigLookAtModules.h"

#include "combat/fighting/CharacterCombat.h"
#include "combat/health/Healthy.h"
#include "combat/rigs/LookAtControllers.h"
#include "combat/weapons/WeaponAutoAttacking.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::CharacterControls {

using Weaponry::Weapon;
using Weaponry::WeaponAutoAttacking;

ENGINE_DESCRIBE(RigLookAtModule) {}

void RigLookAtModule::FindComponents(std::string_view logTag) {
    characterCombat = characterAnimator->GetComponent<CharacterCombat>();
    rigLookAtController = characterAnimator->GetComponent<AnimationRigLookAtController>();
    // If both components are missing, only the combat one is named.
    if (!CanWork())
        PavroDebugger::Log(logTag,
                           fmt::format("No \"{}\" component assigned to the game object. Will not work.",
                                       characterCombat ? "Animation Rig Look At Controller" : "Character Combat"),
                           LogType::Error, characterAnimator.Get());
}

ENGINE_DESCRIBE(RigLookAtCombatPointOfInterest) {
    type.Menu("Combat/Rig Look At Combat Point Of Interest");
    ENGINE_FIELD(pointOfInterestTransform);
    ENGINE_FIELD(onlyLookWhileAggressive);
}

void RigLookAtCombatPointOfInterest::OnEnabled() {
    if (!CanWork())
        return;

    if (onlyLookWhileAggressive)
        characterCombat->OnAggressiveStateChanged().Add(this, &RigLookAtCombatPointOfInterest::SetLooking);
    else
        SetLooking(true);
}

void RigLookAtCombatPointOfInterest::OnDisabled() {
    if (!CanWork())
        return;

    characterCombat->OnAggressiveStateChanged().Remove(this);
    // Changes are no longer heard after this, so a look in progress must be ended by hand.
    SetLooking(false);
}

void RigLookAtCombatPointOfInterest::SetLooking(bool looking) {
    if (looking)
        rigLookAtController->SetLookAtTarget(idHash, pointOfInterestTransform);
    else
        rigLookAtController->RemoveLookAtTarget(idHash, pointOfInterestTransform);
}

ENGINE_DESCRIBE(RigLookAtWeaponAttackTarget) {
    type.Menu("Combat/Rig Look At Weapon Attack Target");
}

void RigLookAtWeaponAttackTarget::OnEnabled() {
    if (!CanWork())
        return;

    // A weapon equipped before this moment raises no event any more, so it is passed in directly.
    OnWeaponEquip(characterCombat->MainWeapon());
    characterCombat->OnWeaponEquip().Add(this, &RigLookAtWeaponAttackTarget::OnWeaponEquip);
    characterCombat->OnWeaponUnequip().Add(this, &RigLookAtWeaponAttackTarget::OnWeaponUnequip);
    // OnWeaponEquip returns early for a weapon that does not auto-attack; this call then clears
    // the aim.
    UpdateTarget();
}

void RigLookAtWeaponAttackTarget::OnDisabled() {
    if (!CanWork())
        return;

    characterCombat->OnWeaponEquip().Remove(this);
    characterCombat->OnWeaponUnequip().Remove(this);
    // Equipping a weapon does not unsubscribe the one before it, so with several equipped, more
    // than `curWeapon` may still hold a subscription.
    for (const Ref<Weapon>& weapon : characterCombat->EquippedWeapons())
        if (const auto autoAttacking = weapon.As<WeaponAutoAttacking>())
            autoAttacking->OnAttackTargetUpdated().Remove(this);
    rigLookAtController->RemoveLookAtTarget(idHash);
}

void RigLookAtWeaponAttackTarget::OnWeaponEquip(const Ref<Weapon>& weapon) {
    curWeapon = weapon.As<WeaponAutoAttacking>();
    if (!curWeapon)
        return;

    curWeapon->OnAttackTargetUpdated().Add(this, &RigLookAtWeaponAttackTarget::UpdateTarget);
    UpdateTarget();
}

void RigLookAtWeaponAttackTarget::OnWeaponUnequip(const Ref<Weapon>& weapon) {
    const auto autoAttacking = weapon.As<WeaponAutoAttacking>();
    if (!autoAttacking)
        return;

    // Taking off another weapon leaves the current one in charge. Taking off the current one ends
    // the aim until the next equip, even if a second auto-attacking weapon remains.
    if (autoAttacking == curWeapon)
        curWeapon = nullptr;
    autoAttacking->OnAttackTargetUpdated().Remove(this);
    UpdateTarget();
}

void RigLookAtWeaponAttackTarget::UpdateTarget() {
    // Reads the present state rather than an event's data, so any of the callers may run it at any
    // time, and an event from an older weapon cannot change the choice.
    if (curWeapon && curWeapon->AttackTargetHealthy())
        rigLookAtController->SetLookAtTarget(idHash, curWeapon->AttackTargetHealthy()->TargetPoint());
    else
        rigLookAtController->RemoveLookAtTarget(idHash);
}

}
