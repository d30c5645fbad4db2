#pragma once

#include "core/influences/ControlReceiver.h"
#include "core/modules/InternallyModularComponent.h"
#include "core/variables/PavroVariable.h"

namespace Engine {
class AnimationController;
class Animator;
}

namespace PavroKit {
class PavroActor;
}

namespace PavroKit::RPG {
class Equipment;
}

namespace PavroKit::Weaponry {
class Weapon;
}

namespace PavroKit::CharacterControls {

class CharacterAnimator;
class CharacterCombat;
class ICharacterController;

/// The base of the modules of a `CharacterCombat`.
class CharacterCombatModule : public InternalModule {
    ENGINE_TYPE(CharacterCombatModule, InternalModule);

public:
    void Initialize(Ref<CharacterCombat> host);

protected:
    Ref<CharacterCombat> characterCombat;
};

using CharacterCombatModuleContainer = ModulesContainer<CharacterCombatModule>;

/// A place on the character where weapons go.
struct WeaponSlot {
    ENGINE_RECORD(WeaponSlot);

    /// Needed only to equip into this very slot.
    PavroString slotID;
    Ref<SceneObject> slotTransform;

    std::vector<Ref<Weaponry::Weapon>> equippedWeapons;
};

/// The combat host of an actor. It holds the weapons, decides whether they may attack, knows whether the character is
/// aggressive, and moves the point of interest that it aims at.
class CharacterCombat final : public InternallyModularComponent<CharacterCombatModule> {
    ENGINE_TYPE(CharacterCombat, InternallyModularComponent<CharacterCombatModule>);

public:
    /// Without the id of a slot, the weapon goes into the emptiest one. The first weapon always becomes the main one.
    void EquipWeapon(Ref<Weaponry::Weapon> weapon, bool isMain = false, std::string_view slotId = {},
                     Ref<RPG::Equipment> equipment = nullptr);
    /// The weapon stays where it is, switched off for good.
    void UnequipWeapon(Ref<Weaponry::Weapon> weapon, std::string_view slotId = {});

    const Ref<Weaponry::Weapon>& MainWeapon() const { return mainWeapon; }
    const std::vector<Ref<Weaponry::Weapon>>& EquippedWeapons() const { return equippedWeapons; }
    const std::vector<WeaponSlot>& WeaponSlots() const { return weaponSlots; }

    bool CanWeaponAttack() const { return !weaponAttackDisablers.HasAnyController(); }
    void AddWeaponAttackDisabler(std::string_view disablerID);
    void RemoveWeaponAttackDisabler(std::string_view disablerID);
    /// Raises `OnWeaponRequestAttack`; false when a listener called `DenyWeaponAttackRequest`.
    bool WeaponRequestAttack();
    void DenyWeaponAttackRequest() { grantWeaponAttack = false; }

    bool CanWeaponAim() const { return canWeaponAim; }
    void SetCanWeaponAim(bool canAim) { canWeaponAim = canAim; }

    bool IsAggressive() const { return aggressiveStateContributers.HasAnyController(); }
    void AddAggressiveStateContributer(std::string_view contributerID);
    void RemoveAggressiveStateContributer(std::string_view contributerID);

    /// May be none.
    const Ref<SceneObject>& PointOfInterest() const { return pointOfInterest; }
    Vec3 PotentialPointOfInterest() const { return potentialPointOfInterest; }
    void SetPotentialPointOfInterest(Vec3 point) { potentialPointOfInterest = point; }
    /// Moves the point of interest to the potential one.
    void ApplyPotentialPointOfInterest();
    /// While any applier is held, that happens in every frame.
    void AddPotentialPoIContinuousApplier(std::string_view applierID);
    void RemovePotentialPoIContinuousApplier(std::string_view applierID);

    const Ref<CharacterControls::CharacterAnimator>& CharacterAnimator() const { return characterAnimator; }
    const Ref<ICharacterController>& CharacterController() const { return characterController; }

    Event<Ref<Weaponry::Weapon>>& OnWeaponEquip() { return onWeaponEquip; }
    Event<Ref<Weaponry::Weapon>>& OnWeaponUnequip() { return onWeaponUnequip; }
    Event<>& OnWeaponRequestAttack() { return onWeaponRequestAttack; }
    Event<bool>& OnAggressiveStateChanged() { return onAggressiveStateChanged; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void FrameUpdate() override;
    void OnPlay() override { PassPauseOnToWeapons(); }
    void OnPause() override { PassPauseOnToWeapons(); }
    void OnResume() override { PassPauseOnToWeapons(); }

private:
    WeaponSlot* FindSlot(std::string_view slotId);
    WeaponSlot* FindSlotHolding(const Ref<Weaponry::Weapon>& weapon);
    WeaponSlot* FindEmptiestSlot();
    void ReportRepeatedSlotIds();

    Ref<Engine::Animator> Animator() const;
    void AnimateUnarmedIfWeaponless();
    Routine LateStart();

    void PassPauseOnToWeapons();
    void PassPauseOnTo(Weaponry::Weapon& weapon);
    void AnnounceAggressiveState() { onAggressiveStateChanged.Raise(IsAggressive()); }

    std::vector<WeaponSlot> weaponSlots;
    /// Otherwise a new weapon replaces the one in its slot.
    bool allowMultipleWeaponsInSlot = false;
    Ref<SceneObject> pointOfInterest;
    Ref<Engine::AnimationController> unarmedAnimatorController;
    Event<Ref<Weaponry::Weapon>> onWeaponEquip;
    Event<Ref<Weaponry::Weapon>> onWeaponUnequip;
    Event<> onWeaponRequestAttack;
    Event<bool> onAggressiveStateChanged;

    Ref<PavroActor> myActor;
    Ref<CharacterControls::CharacterAnimator> characterAnimator;
    Ref<ICharacterController> characterController;
    std::vector<Ref<Weaponry::Weapon>> equippedWeapons;
    Ref<Weaponry::Weapon> mainWeapon;
    Vec3 potentialPointOfInterest;
    bool grantWeaponAttack = false;
    bool canWeaponAim = true;
    ControlReceiver weaponAttackDisablers;
    ControlReceiver aggressiveStateContributers{
        {this, &CharacterCombat::AnnounceAggressiveState}, nullptr, {this, &CharacterCombat::AnnounceAggressiveState}};
    ControlReceiver potentialPoIAppliers{{this, &CharacterCombat::ApplyPotentialPointOfInterest}, nullptr, nullptr};
};

}
