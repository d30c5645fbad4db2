#pragma once

#include "core/actors/PavroActor.h"
#include "core/variables/PavroVariable.h"
#include "economy/loot/ILootCollector.h"

namespace Engine {
class Collider;
}

namespace PavroKit {

/// Collects the loot in a sphere around its actor, on every physics step.
class LootCollectorModule final : public PavroActorModule, public Loot::ILootCollector {
    ENGINE_TYPE(LootCollectorModule, PavroActorModule);

public:
    bool UseFixedUpdate() const override { return true; }

    Ref<SceneObject> CollectionPoint() const override { return collectionPoint; }
    Ref<RPG::Inventory> LootInventory() const override { return inventory; }
    void OnLootCollected(const Ref<Loot::LootData>& loot) override { onCollectedLoot.Raise(loot); }

    Event<const Ref<Loot::LootData>&>& OnCollectedLoot() { return onCollectedLoot; }

private:
    void OnInitialize() override;
    void OnControllerStart() override;
    void PhysicsUpdate() override;

    bool Accepts(const Ref<Engine::Collider>& lootCollider) const;

    Ref<SceneObject> collectionPoint;
    /// Collects only `includedLoot`, and nothing that lies beyond the nearest other loot.
    bool limitLoot = false;
    std::vector<Ref<Loot::LootData>> includedLoot;
    PavroFloat detectionRadius{3};
    /// The most that one step collects.
    int singleDetectionCount = 15;
    LayerMask lootLayers;
    /// The height of the sphere's centre above the actor.
    float offsetY = 0;
    Event<const Ref<Loot::LootData>&> onCollectedLoot;

    Ref<RPG::Inventory> inventory;
    std::vector<Ref<Engine::Collider>> detectableLoot;
};

}
