#pragma once

#include "combat/items/Equipment.h"

namespace PavroKit::CharacterControls {
class Ability;
}

namespace PavroKit::RPG {

/// Equipment that brings abilities and perks with each rarity.
class CombatEquipment : public Equipment {
    ENGINE_TYPE(CombatEquipment, Equipment);

public:
    using AbilityList = std::vector<Ref<CharacterControls::Ability>>;
    /// Perks belong to a higher layer, which casts them to its own class.
    using PerkList = std::vector<Ref<DataAsset>>;

    struct RarityCombatProperties {
        ENGINE_RECORD(RarityCombatProperties);

        const AbilityList& Abilities() const { return abilities; }
        const PerkList& Perks() const { return perks; }

        std::string rarityName;
        AbilityList abilities;
        PerkList perks;
    };

    // Each of these replaces what the list holds, and goes from the lowest rarity up.
    void GetAbilities(AbilityList& list, bool includePreviousRarities) const;
    void GetPerks(PerkList& list, bool includePreviousRarities) const;
    void GetAllAbilities(std::vector<AbilityList>& lists) const;
    void GetAllPerks(std::vector<PerkList>& lists) const;

private:
    template <class List>
    void Collect(List RarityCombatProperties::* member, List& list, bool includePreviousRarities) const;
    template <class List>
    void CollectAll(List RarityCombatProperties::* member, std::vector<List>& lists) const;

    std::vector<RarityCombatProperties> combatPropertiesPerRarity;
};

/// A weapon as an item, with factors on its holder's damage and attack speed.
class WeaponEquipment : public CombatEquipment {
    ENGINE_TYPE(WeaponEquipment, CombatEquipment);

public:
    float AttackDamageMultiplier() const { return attackDamageMultiplier.Value(); }
    float AttackSpeedMultiplier() const { return attackSpeedMultiplier.Value(); }

private:
    PavroFloat attackDamageMultiplier{1};
    PavroFloat attackSpeedMultiplier{1};
};

}
