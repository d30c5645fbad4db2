// The testing modules that act on the character's equipment, weapons and health.
#pragma once

#include "core/variables/PavroVariable.h"
#include "demos/testing/CharacterTesting.h"

namespace PavroKit {

namespace CharacterControls {
class CharacterCombat;
}
namespace Healthies {
class Healthy;
}
namespace RPG {
class CharacterEquipment;
class Equipment;
}

/// Equips a piece, unsaved, as soon as the character is ready. It needs no key.
class AutoEquipmentEquipperTestModule final : public CharacterTestingModule {
    ENGINE_TYPE(AutoEquipmentEquipperTestModule, CharacterTestingModule);

    void OnInitialize() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Equip();

    Ref<RPG::Equipment> equipment;
    bool enabled = false;

    Ref<RPG::CharacterEquipment> characterEquipment;
};

class EquipmentEquipperTestModule final : public ActionOnInputTestingModule {
    ENGINE_TYPE(EquipmentEquipperTestModule, ActionOnInputTestingModule);

    void OnInitialize() override;
    void OnInputReceived() override;

    Ref<RPG::Equipment> equipment;
    bool save = false;

    Ref<RPG::CharacterEquipment> characterEquipment;
};

/// Takes off the last piece of a category.
class EquipmentUnequipperTestModule final : public ActionOnInputTestingModule {
    ENGINE_TYPE(EquipmentUnequipperTestModule, ActionOnInputTestingModule);

    void OnInitialize() override;
    void OnInputReceived() override;

    PavroString slot;
    bool save = false;

    Ref<RPG::CharacterEquipment> characterEquipment;
};

/// Switches the attacks of all weapons off and on.
class WeaponActivationTogglerTestModule final : public ActionOnInputTestingModule {
    ENGINE_TYPE(WeaponActivationTogglerTestModule, ActionOnInputTestingModule);

    void OnInitialize() override;
    void OnInputReceived() override;

    bool startActive = true;

    Ref<CharacterControls::CharacterCombat> characterCombat;
    bool isActive = true;
};

/// The base of the key modules that act on the character's health.
class HealthyTestModule : public ActionOnInputTestingModule {
    ENGINE_TYPE(HealthyTestModule, ActionOnInputTestingModule);

protected:
    void OnInitialize() override;

    Ref<Healthies::Healthy> healthy;
};

class HealthyDamageTestModule final : public HealthyTestModule {
    ENGINE_TYPE(HealthyDamageTestModule, HealthyTestModule);

    void OnInputReceived() override;

    int damage = 10;
};

class HealthyHealTestModule final : public HealthyTestModule {
    ENGINE_TYPE(HealthyHealTestModule, HealthyTestModule);

    void OnInputReceived() override;

    int heal = 10;
};

/// Switches immunity on and off. The character's health needs an immunity module.
class HealthyImmunityTestModule final : public HealthyTestModule {
    ENGINE_TYPE(HealthyImmunityTestModule, HealthyTestModule);

    void OnInitialize() override;
    void OnInputReceived() override { SetImmune(!isImmune); }
    void SetImmune(bool immune);

    bool immuneByDefault = false;

    bool isImmune = false;
};

/// Revives to full health.
class HealthyReviveTestModule final : public HealthyTestModule {
    ENGINE_TYPE(HealthyReviveTestModule, HealthyTestModule);

    void OnInputReceived() override;
};

}
