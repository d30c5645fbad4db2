/*
 * Lets a tester equip and unequip items, block weapon attacks, and damage, heal, revive or protect
 * a character. Each module finds its target component once, on initialization, and does nothing on
 * later calls if there was none. Most act when their key is pressed; the automatic equipper acts
 * on being enabled instead. Where the target may not be ready yet, the module waits for its
 * initialization event.
 */
#include "demos/testing/CombatTestModules.h"

#include "combat/equipment/CharacterEquipment.h"
#include "combat/fighting/CharacterCombat.h"
#include "combat/health/Healthy.h"
#include "combat/health/modules/DamageModules.h"
#include "combat/items/Equipment.h"
#include "core/actors/PavroActor.h"

namespace PavroKit {

namespace {

// The same id has to be used to add and to remove, or the disabler stays on. The immunity id below
// follows the same rule.
constexpr std::string_view weaponDisablerID = "testModule";
constexpr std::string_view immunityActivatorID = "healthy_immunity_test_module";
constexpr int anyPosition = -1;

}

ENGINE_DESCRIBE(AutoEquipmentEquipperTestModule) {
    type.Menu("Equipment/Auto Equip Equimpent");
    ENGINE_FIELD(equipment);
    ENGINE_FIELD(enabled);
}

void AutoEquipmentEquipperTestModule::OnInitialize() {
    characterEquipment = FindTarget<RPG::CharacterEquipment>();
}

void AutoEquipmentEquipperTestModule::OnEnabled() {
    if (!characterEquipment)
        return;

    // The event may already have passed, so a ready character is equipped at once and only an
    // unready one is waited for.
    if (characterEquipment->IsInitialized())
        Equip();
    else
        characterEquipment->OnInitialized().Add(this, &AutoEquipmentEquipperTestModule::Equip);
}

void AutoEquipmentEquipperTestModule::OnDisabled() {
    // Drops a wait that is still pending, so the module does not equip while it is disabled.
    if (characterEquipment)
        characterEquipment->OnInitialized().Remove(this);
}

void AutoEquipmentEquipperTestModule::Equip() {
    // Checked when the moment comes, not on subscribing, so a change of `enabled` during the wait
    // still counts.
    if (enabled)
        characterEquipment->Equip(equipment, anyPosition, false);
}

ENGINE_DESCRIBE(EquipmentEquipperTestModule) {
    type.Menu("Equipment/Equip Equimpent");
    ENGINE_FIELD(equipment);
    ENGINE_FIELD(save);
}

void EquipmentEquipperTestModule::OnInitialize() {
    characterEquipment = FindTarget<RPG::CharacterEquipment>();
}

void EquipmentEquipperTestModule::OnInputReceived() {
    if (characterEquipment)
        characterEquipment->Equip(equipment, anyPosition, save);
}

ENGINE_DESCRIBE(EquipmentUnequipperTestModule) {
    type.Menu("Equipment/Unequip Equimpent");
    ENGINE_FIELD(slot);
    ENGINE_FIELD(save);
}

void EquipmentUnequipperTestModule::OnInitialize() {
    characterEquipment = FindTarget<RPG::CharacterEquipment>();
}

void EquipmentUnequipperTestModule::OnInputReceived() {
    if (characterEquipment)
        characterEquipment->Unequip(slot.Value(), nullptr, save);
}

ENGINE_DESCRIBE(WeaponActivationTogglerTestModule) {
    type.Menu("Equipment/Weapon Activation Toggler");
    ENGINE_FIELD(startActive);
}

void WeaponActivationTogglerTestModule::OnInitialize() {
    characterCombat = FindTarget<CharacterControls::CharacterCombat>();
    // Reuses the toggle: `isActive` begins as true, so one call turns it false and adds the
    // disabler. The target has to be found first, as the toggle returns early without it.
    if (!startActive)
        OnInputReceived();
}

void WeaponActivationTogglerTestModule::OnInputReceived() {
    if (!characterCombat)
        return;

    // Flipped only once a target is known, so the flag matches whether this module's disabler is
    // in place.
    isActive = !isActive;
    if (isActive)
        characterCombat->RemoveWeaponAttackDisabler(weaponDisablerID);
    else
        characterCombat->AddWeaponAttackDisabler(weaponDisablerID);
}

ENGINE_DESCRIBE(HealthyTestModule) {}

void HealthyTestModule::OnInitialize() {
    healthy = FindTarget<Healthies::Healthy>();
}

ENGINE_DESCRIBE(HealthyDamageTestModule) {
    type.Menu("Healthy/Damage");
    ENGINE_FIELD(damage);
}

void HealthyDamageTestModule::OnInputReceived() {
    if (healthy)
        healthy->TakeDamage({static_cast<float>(damage), nullptr, false});
}

ENGINE_DESCRIBE(HealthyHealTestModule) {
    type.Menu("Healthy/Heal");
    ENGINE_FIELD(heal);
}

void HealthyHealTestModule::OnInputReceived() {
    if (healthy)
        healthy->Heal(static_cast<float>(heal));
}

ENGINE_DESCRIBE(HealthyImmunityTestModule) {
    type.Menu("Healthy/Immunity");
    ENGINE_FIELD(immuneByDefault);
}

void HealthyImmunityTestModule::OnInitialize() {
    // Finds `healthy`, which the check below relies on.
    Base::OnInitialize();
    if (!healthy || !immuneByDefault)
        return;

    if (healthy->IsInitialized())
        return SetImmune(true);
    // Serves once: the handler takes itself off after use, so a later initialization event would
    // not undo what the key has since switched.
    healthy->Events().OnInitialize.Add(this, [this] {
        SetImmune(true);
        healthy->Events().OnInitialize.Remove(this);
    });
}

void HealthyImmunityTestModule::SetImmune(bool immune) {
    // Ignores a request for the present state, so the activator is not added twice or removed when
    // absent.
    if (!healthy || immune == isImmune)
        return;
    auto* immunity = healthy->GetModule<Healthies::ImmunityModule>();
    if (!immunity)
        return ReportMissing("ImmunityModule");

    // Set only after the module is found. If it is missing, the state stays as it was, and the
    // next key press tries and reports again.
    isImmune = immune;
    if (immune)
        immunity->AddImmunityActivator(immunityActivatorID);
    else
        immunity->RemoveImmunityActivator(immunityActivatorID);
}

ENGINE_DESCRIBE(HealthyReviveTestModule) {
    type.Menu("Healthy/Revive");
}

void HealthyReviveTestModule::OnInputReceived() {
    if (healthy)
        healthy->Revive(0);
}

}
