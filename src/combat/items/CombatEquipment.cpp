/*
 * Gathers abilities and perks from records whose index is the rarity. Both kinds share two
 * templates that take a pointer to the wanted member: one joins the records up to the current
 * rarity into a flat list, the other keeps a separate list for each record.
 */
#include "combat/items/CombatEquipment.h"

#include "combat/abilities/Ability.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(CombatEquipment::RarityCombatProperties) {
    ENGINE_FIELD(rarityName);
    ENGINE_FIELD(abilities);
    ENGINE_FIELD(perks);
}

ENGINE_DESCRIBE(CombatEquipment) {
    type.Menu("Pavro Kit/RPG/Combat Equipment");
    ENGINE_FIELD(combatPropertiesPerRarity);
}

template <class List>
void CombatEquipment::Collect(List RarityCombatProperties::* member, List& list, bool includePreviousRarities) const {
    list.clear();
    // At rarity 2 with four records it visits 0, 1 and 2, and takes all three or just the last. At
    // rarity 5 with three records it takes all three with the previous ones included, and nothing
    // without them. A negative rarity leaves the list empty.
    for (int i = 0; i <= Rarity() && i < std::ssize(combatPropertiesPerRarity); ++i)
        if (includePreviousRarities || i == Rarity())
            std::ranges::copy(combatPropertiesPerRarity[i].*member, std::back_inserter(list));
}

template <class List>
void CombatEquipment::CollectAll(List RarityCombatProperties::* member, std::vector<List>& lists) const {
    lists.clear();
    // A record with nothing in it still adds an empty list, so an index in the result remains a
    // rarity.
    std::ranges::transform(combatPropertiesPerRarity, std::back_inserter(lists), member);
}

void CombatEquipment::GetAbilities(AbilityList& list, bool includePreviousRarities) const {
    Collect(&RarityCombatProperties::abilities, list, includePreviousRarities);
}

void CombatEquipment::GetPerks(PerkList& list, bool includePreviousRarities) const {
    Collect(&RarityCombatProperties::perks, list, includePreviousRarities);
}

void CombatEquipment::GetAllAbilities(std::vector<AbilityList>& lists) const {
    CollectAll(&RarityCombatProperties::abilities, lists);
}

void CombatEquipment::GetAllPerks(std::vector<PerkList>& lists) const {
    CollectAll(&RarityCombatProperties::perks, lists);
}

ENGINE_DESCRIBE(WeaponEquipment) {
    type.Menu("Pavro Kit/RPG/Weapon Equipment");
    ENGINE_FIELD(attackDamageMultiplier);
    ENGINE_FIELD(attackSpeedMultiplier);
}

}
