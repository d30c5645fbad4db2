/*
 * Searches a sphere around the actor on each physics step and hands the accepted colliders to
 * `LootHandler`, naming itself as the collector. Initialization caches the inventory and sizes the
 * buffer that each search reuses.
 */
#include "economy/loot/LootCollectorModule.h"

#include "combat/inventory/Inventory.h"
#include "economy/loot/LootData.h"
#include "economy/loot/LootHandler.h"
#include "engine/physics/Physics.h"

namespace PavroKit {

using Loot::LootHandler;

ENGINE_DESCRIBE(LootCollectorModule) {
    type.Menu("Looting/Loot Collector");
    ENGINE_FIELD(collectionPoint);
    ENGINE_FIELD(limitLoot);
    ENGINE_FIELD(includedLoot);
    ENGINE_FIELD(detectionRadius);
    ENGINE_FIELD(singleDetectionCount).Range(0, 10000);
    ENGINE_FIELD(lootLayers);
    ENGINE_FIELD(offsetY);
    ENGINE_FIELD(onCollectedLoot);
}

void LootCollectorModule::OnInitialize() {
    Base::OnInitialize();
    inventory = actor->GetCachedComponent<RPG::Inventory>();
    // The search writes into this buffer, so its size is the limit for one step. A negative count
    // becomes 0, because converted to an unsigned size it would be huge.
    detectableLoot.resize(std::max(singleDetectionCount, 0));
    if (!collectionPoint)
        Engine::Log::Error(fmt::format("The loot collector of {} has no collection point.", actor->Name()),
                           actor.Get());
}

void LootCollectorModule::OnControllerStart() {
    // What flew to a collector when the game was last quit.
    LootHandler::PayOwedLoot(this);
}

void LootCollectorModule::PhysicsUpdate() {
    const Vec3 center = actor->Owner()->Position() + Math::Up * offsetY;
    const int count = Engine::Physics::OverlapSphere(center, detectionRadius.Value(), detectableLoot, lootLayers);
    // The first refused collider ends the loop and is not skipped: of accepted, refused, accepted,
    // only the first is collected in this step.
    for (int i = 0; i < count && Accepts(detectableLoot[i]); ++i)
        LootHandler::CollectLoot(detectableLoot[i], this);
}

bool LootCollectorModule::Accepts(const Ref<Engine::Collider>& lootCollider) const {
    if (!limitLoot)
        return true;
    const auto kind = LootHandler::GetLootData(lootCollider);
    // Under a limit, a collider without loot data is refused, and an empty `includedLoot` refuses
    // everything.
    return kind && std::ranges::find(includedLoot, kind) != includedLoot.end();
}

}
