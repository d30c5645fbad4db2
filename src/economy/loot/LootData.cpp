/*
 * Describes the loot assets to the engine, and works out for a kind of loot how much it changes
 * its float and whether the save keeps its reward.
 */
#include "economy/loot/LootData.h"

namespace PavroKit::Loot {

ENGINE_DESCRIBE(LootData) {
    type.Menu("Pavro Kit/Loot/Loot Data");
    ENGINE_FIELD(lootPrefab);
    ENGINE_FIELD(item);
    ENGINE_FIELD(dropSFX);
    ENGINE_FIELD(collectSFX);
    ENGINE_FIELD(rewardType);
    ENGINE_FIELD(scriptableFloatChange);
    ENGINE_FIELD(useChangeEquation);
    ENGINE_FIELD(scriptableFloatChangeEquation);
    ENGINE_FIELD(isKeptByListeners);
}

const ScriptableFloatChange& LootData::FloatChange() {
    // The result is written into the asset's own change, so a reference kept from an earlier call
    // shows the new amount as well.
    if (useChangeEquation)
        scriptableFloatChange.SetChangeAmount(scriptableFloatChangeEquation.GetChangeAmount());
    return scriptableFloatChange;
}

bool LootData::IsRewardSaved() const {
    switch (rewardType) {
        using enum LootRewardType;
    case AddToScriptableFloat:
    case SubtractFromScriptableFloat:
    case SetScriptableFloat:
        // Without a float there is nothing to keep, whatever the flag says. The member is read
        // directly, so asking does not work out a new amount.
        return scriptableFloatChange.Float() && (isKeptByListeners || scriptableFloatChange.Float()->AutoSave());
    case AddToInventory:
    case Internal: return true;
    }
    // Reached only by a number that the enum does not name, such as 5, which then counts as not
    // saved.
    return false;
}

ENGINE_DESCRIBE(LootItem) {
    ENGINE_FIELD(lootData);
    ENGINE_FIELD(amount);
}

ENGINE_DESCRIBE(LootLayer) {
    ENGINE_FIELD(probability);
    ENGINE_FIELD(items);
}

ENGINE_DESCRIBE(LootLayersData) {
    type.Menu("Pavro Kit/Loot/Loot Layers Data");
    ENGINE_FIELD(layers);
}

ENGINE_DESCRIBE(DropLootAnimationData) {
    type.Menu("Pavro Kit/Loot/Drop Loot Animation Data");
    ENGINE_FIELD(throwForce);
    ENGINE_FIELD(throwRadius);
    ENGINE_FIELD(throwDuration);
    ENGINE_FIELD(betweenSpawnsDelay);
    ENGINE_FIELD(bounceCurve);
    ENGINE_FIELD(bouncePower);
    ENGINE_FIELD(bounceDuration);
    ENGINE_FIELD(dropSFX);
}

}
