/*
 * Rolls a layered drop table and hands the result to `LootHandler`. `DropLoot` is called by the
 * bound event or, in the subclass, also by a death; `PickItems` picks at most one item from each
 * layer, and each item is then expanded into as many drops as its value gives.
 */
#include "economy/loot/LootSource.h"

#include "combat/health/Healthy.h"
#include "economy/loot/LootData.h"
#include "economy/loot/LootHandler.h"
#include "engine/math/Random.h"

namespace PavroKit::Loot {

namespace {

/// Shared by all sources, so that the first death of an enemy allocates no more than its next.
struct WorkingLists {
    // These point into the table's own layers, so they hold only while it lives unchanged.
    std::vector<const LootItem*> pickedItems;
    std::vector<Ref<LootData>> tempDroppedItems;
};

void PickItems(const LootLayersData& table, std::vector<const LootItem*>& picked) {
    picked.clear();
    for (const LootLayer& layer : table.Layers())
        if (Engine::Random::Value() <= layer.Probability() && !layer.Items().empty())
            picked.push_back(&layer.Items()[Engine::Random::Index(layer.Items().size())]);
}

}

ENGINE_DESCRIBE(LootSource) {
    ENGINE_FIELD(dropLootAction);
    ENGINE_FIELD(dropLootAnimationData);
    ENGINE_FIELD(layersData);
    ENGINE_FIELD(customSpawnPoint);
    ENGINE_METHOD(DropLoot);
}

void LootSource::OnCreated() {
    dropLootAction.Initialize({this, &LootSource::DropLoot});
}

void LootSource::DropLoot() {
    if (!layersData)
        return;

    auto& [pickedItems, tempDroppedItems] = Engine::Global<WorkingLists>();
    PickItems(*layersData, pickedItems);

    tempDroppedItems.clear();
    // A value of 3 adds the kind three times, for three separate objects. The `max` matters: a
    // negative count would turn into a huge unsigned one.
    for (const LootItem* item : pickedItems)
        tempDroppedItems.insert(tempDroppedItems.end(), std::max(item->GetValue(), 0), item->lootData);
    LootHandler::DropLoot(tempDroppedItems, customSpawnPoint ? customSpawnPoint : Owner(), dropLootAnimationData);
}

ENGINE_DESCRIBE(HealthyLootSource) {}

void HealthyLootSource::OnCreated() {
    Base::OnCreated();
    healthy = GetComponent<Healthies::Healthy>();
    if (!healthy)
        Engine::Log::Error(fmt::format("The loot source {} has no Healthy beside it.", Name()), this);
}

// Added and removed with the component's enabling, so a disabled source drops nothing on a death.
void HealthyLootSource::OnEnabled() {
    Base::OnEnabled();
    if (healthy)
        healthy->Events().OnDeath.Add(this, &LootSource::DropLoot);
}

void HealthyLootSource::OnDisabled() {
    Base::OnDisabled();
    if (healthy)
        healthy->Events().OnDeath.Remove(this, &LootSource::DropLoot);
}

}
