#pragma once

#include "core/Core.h"

namespace PavroKit::RPG {
class Inventory;
}

namespace PavroKit::Loot {

class LootData;

/// Whatever loot can fly into.
class ILootCollector {
public:
    virtual ~ILootCollector() = default;

    virtual Ref<SceneObject> CollectionPoint() const = 0;
    /// Where items go; may be none.
    virtual Ref<RPG::Inventory> LootInventory() const = 0;

    /// Gives the reward of that kind, then calls `OnLootCollected`. A change that names no float does neither.
    virtual void CollectLoot(const Ref<LootData>& loot);
    virtual void OnLootCollected(const Ref<LootData>& loot) = 0;
};

}
