#pragma once

#include "combat/equipment/EquipmentSlot.h"
#include "combat/items/StorablesSource.h"
#include "core/modules/InternallyModularComponent.h"

namespace PavroKit::CharacterControls {
class CharacterCombat;
}

namespace PavroKit::CharacterCustomization {
class CustomizableCharacter;
}

namespace PavroKit::Weaponry {
class Weapon;
}

namespace PavroKit::RPG {

class CharacterEquipment;
class IStatsContainerProvider;

/// The base of the modules of a `CharacterEquipment`.
class CharacterEquipmentModule : public InternalModule {
    ENGINE_TYPE(CharacterEquipmentModule, InternalModule);

public:
    void Initialize(Ref<CharacterEquipment> equipment);

protected:
    Ref<CharacterEquipment> characterEquipment;
};

using CharacterEquipmentModuleContainer = ModulesContainer<CharacterEquipmentModule>;

/// What a character wears. An equipped piece adds to its stats, shows on it and, if it is a weapon, goes to its combat
/// component. The saved pieces are put on in its first frame.
class CharacterEquipment final : public InternallyModularComponent<CharacterEquipmentModule>, public StorablesSource {
    ENGINE_TYPE(CharacterEquipment, InternallyModularComponent<CharacterEquipmentModule>);

public:
    /// Gives the equipped instance, a new one for an original; none when its category has no slot. It takes the first
    /// free position, or else pushes the last piece out, whatever `slotIndex` says.
    Ref<Equipment> Equip(Ref<Equipment> piece, int slotIndex, bool save);
    /// Without a piece, it takes off the last one before the slot's first gap.
    void Unequip(std::string_view slotCategory, Ref<Equipment> piece, bool save,
                 bool supressMandatoryEquipment = false);
    void UnequipAllEquipmentInSlot(std::string_view slotCategory, bool save, bool supressMandatoryEquipment = false);
    /// Fills each empty slot that has a mandatory piece, without saving.
    void EquipApplicableMandatoryEquipment();

    /// The slot's positions, empty ones included; none when there is no such slot.
    const EquipmentList* GetEquipmentInSlot(std::string_view category) const;
    /// In the order in which they were equipped.
    const EquipmentList& GetEquipment() const { return equippedEquipment; }
    bool IsEquipmentMandatory(const Ref<Equipment>& piece) const;
    Ref<Equipment> GetOriginalEquipment(std::string_view originalID) const;

    bool IsInitialized() const { return isInitialized; }
    int LevelOfDetails() const { return levelOfDetails; }

    // Both do nothing without an `id`.
    void Save() const;
    void Load();

    Event<>& OnInitialized() { return onInitialized; }
    Event<>& OnEquipmentChange() { return onEquipmentChange; }
    Event<Ref<Equipment>>& OnEquip() { return onEquip; }
    Event<Ref<Equipment>>& OnUnequip() { return onUnequip; }
    Event<Ref<Weaponry::Weapon>, Ref<Equipment>>& OnWeaponEquipped() { return onWeaponEquipped; }
    Event<Ref<Weaponry::Weapon>>& OnWeaponUnequipped() { return onWeaponUnequipped; }

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    EquipmentSlot* FindSlot(std::string_view category) const;
    Ref<Equipment> MandatoryPieceFor(std::string_view category) const;
    void UnequipAt(EquipmentSlot& slot, int position, bool save, bool supressMandatoryEquipment);

    void CountStats(const Ref<Equipment>& piece);
    void DiscountStats(const Ref<Equipment>& piece);
    bool IsWornAsSkin(const Equipment& piece) const { return customizableCharacter && piece.HasSkin(levelOfDetails); }
    void ShowLook(Equipment& piece) const;
    void HideLook(const Equipment& piece) const;
    Ref<Weaponry::Weapon> WeaponOf(const Equipment& piece) const;

    std::string ContentKey() const;
    std::string DefaultContent() const;
    std::string LogTag() const;

    std::string id;
    std::vector<EquipmentSlot> slots;
    /// What a first launch equips.
    EquipmentList defaultEquipment;
    /// What an empty slot is filled with; at most one for each category.
    EquipmentList mandatoryEquipment;
    /// The category whose pieces carry weapons.
    PavroString weaponSlot;
    EquipmentList allPossibleEquipment;
    int levelOfDetails = 0;
    Event<> onInitialized;
    Event<> onEquipmentChange;
    Event<Ref<Equipment>> onEquip;
    Event<Ref<Equipment>> onUnequip;
    Event<Ref<Weaponry::Weapon>, Ref<Equipment>> onWeaponEquipped;
    Event<Ref<Weaponry::Weapon>> onWeaponUnequipped;

    bool isInitialized = false;
    std::map<std::string, EquipmentSlot*, std::less<>> slotByCategory;
    EquipmentList equippedEquipment;
    /// What each piece has put into the stats. Its own list changes with its rarity.
    std::unordered_map<Ref<Equipment>, StatValueList> countedStatValues;
    Ref<IStatsContainerProvider> statsContainerProvider;
    Ref<CharacterCustomization::CustomizableCharacter> customizableCharacter;
    Ref<CharacterControls::CharacterCombat> characterCombat;
};

}
