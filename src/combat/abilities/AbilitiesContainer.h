#pragma once

#include "core/variables/PavroVariable.h"

namespace PavroKit {
class PavroActor;
}

namespace PavroKit::CharacterControls {

class Ability;
class CharacterAbilities;

/// The abilities that one character has equipped, the slots that they sit in, and their saved list.
class AbilitiesContainer {
    ENGINE_RECORD(AbilitiesContainer);

public:
    /// The first call loads the saved list, or equips the defaults. A later one hands what is equipped to a new host.
    void Initialize(const Ref<CharacterAbilities>& host, const Ref<PavroActor>& hostActor);
    void Tick();

    /// Gives the instance, which is new when `ability` is an asset. An occupant of the slot is unequipped first.
    Ref<Ability> Equip(const Ref<Ability>& ability, std::string_view slot, bool save, bool isFromLoad,
                       const Callback<Ref<Ability>>& onBeforeActivate = nullptr);
    /// Destroys the instance. False for anything but an equipped instance.
    bool Unequip(Ref<Ability> ability);

    /// In the order in which they were equipped.
    const std::vector<Ref<Ability>>& EquippedAbilities() const { return equippedAbilities; }
    bool IsEquipped(const Ref<Ability>& ability) const { return bool(TryGetEquippedAbility(ability)); }
    /// The first equipped instance with the id of that asset or instance, or none.
    Ref<Ability> TryGetEquippedAbility(const Ref<Ability>& ability) const;
    /// None for a slot that is empty or not declared.
    Ref<Ability> TryGetAbilityInSlot(std::string_view slot) const;

    void InitializeEquippedAbilities();
    void ActivateEquippedAbilities();
    void DeactivateEquippedAbilities();
    void PauseEquippedAbilities();
    void ResumeEquippedAbilities();

    /// False when nothing is stored.
    bool Load();
    void Save(bool rebuildString);

private:
    template <class Visit>
    void ForEachEquipped(Visit visit);
    void DeclareSlots();
    std::string_view SlotOf(const Ref<Ability>& instance) const;
    std::string SaveKey() const { return id + "_EQUIPPED_ABILITIES"; }
    void AppendRecord(const Ability& instance, std::string_view slot);
    bool LoadRecord(std::string_view record);
    void ReportError(std::string_view message) const;

    bool enableSaveAndLoad = false;
    std::string id;
    std::string resourcesPath = "Abilities";
    std::vector<PavroString> slots;
    std::vector<Ref<Ability>> defaultAbilities;

    bool isInitialized = false;
    Ref<CharacterAbilities> characterAbilities;
    Ref<PavroActor> actor;
    std::vector<Ref<Ability>> equippedAbilities;
    std::vector<Ref<Ability>> saveableEquippedAbilities;
    std::vector<Ref<Ability>> tickSnapshot;
    std::map<std::string, Ref<Ability>, std::less<>> abilityBySlot;
    std::string saveSB;
};

/// A container whose equipped instances outlive scene loads.
class ExternalAbilitiesContainer final : public DataAsset {
    ENGINE_TYPE(ExternalAbilitiesContainer, DataAsset);

public:
    AbilitiesContainer& Container() { return container; }

private:
    AbilitiesContainer container;
};

}
