/*
 * Turns collected loot into its reward: a change of a scriptable float, an item in the collector's
 * inventory, or whatever the loot does in `OnCollected`. The collector hears of it last, once the
 * reward has been applied.
 */
#include "economy/loot/ILootCollector.h"

#include "combat/inventory/Inventory.h"
#include "economy/loot/LootData.h"

namespace PavroKit::Loot {

namespace {

bool ChangeFloat(LootData& loot, void (ScriptableFloatChange::*apply)(bool hidden) const) {
    // Fetched once and then reused, since with an equation a second call could work out another
    // amount.
    const ScriptableFloatChange& change = loot.FloatChange();
    if (!change.Float())
        return false;

    (change.*apply)(false);
    return true;
}

void GiveItem(LootData& loot, const Ref<RPG::Inventory>& inventory) {
    const auto storable = loot.Item().As<RPG::StorableScriptableObject>();
    if (!inventory || !storable)
        return;

    const auto instance = storable->CreateInstance();
    // The float change's amount serves as the quantity, rounded to a whole number, so 2.6 gives 3.
    instance->SetQuantity(Math::RoundToInt(loot.FloatChange().ChangeAmount()));
    inventory->AddItem(instance);
}

}

void ILootCollector::CollectLoot(const Ref<LootData>& loot) {
    bool collected = true;
    switch (loot->RewardType()) {
        using enum LootData::LootRewardType;
    case AddToScriptableFloat: collected = ChangeFloat(*loot, &ScriptableFloatChange::Add); break;
    case SubtractFromScriptableFloat: collected = ChangeFloat(*loot, &ScriptableFloatChange::Deduct); break;
    case SetScriptableFloat: collected = ChangeFloat(*loot, &ScriptableFloatChange::Set); break;
    case AddToInventory: GiveItem(*loot, LootInventory()); break;
    case Internal: loot->OnCollected(); break;
    }
    if (collected)
        OnLootCollected(loot);
}

}
