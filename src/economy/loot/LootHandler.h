#pragma once

#include "core/Core.h"

namespace Engine {
class Collider;
}

namespace PavroKit::Loot {

class DropLootAnimationData;
class ILootCollector;
class LootData;

/// Puts loot into the world and takes it out again. A dropped object is known by its collider, which is enabled from
/// its bounce until it is collected. Objects are pooled per kind, and a scene unload forgets them all.
class LootHandler {
public:
    using Collider = Ref<Engine::Collider>;
    using Collector = Ref<ILootCollector>;
    using Animation = Ref<DropLootAnimationData>;

    /// Start-up hook, after the first scene.
    static void Initialize();

    // A drop from an object starts where that object is when the throw begins, and plays the animation's sound. A drop
    // from a position plays the kind's. Without an animation, the loot appears in place on a later frame.

    /// None when the kind has no usable template.
    static Collider DropLoot(const Ref<LootData>& loot, const Ref<SceneObject>& spawnPoint, const Animation& animation);
    static Collider DropLoot(const Ref<LootData>& loot, Vec3 spawnPoint, const Animation& animation);
    /// One after the other, by the animation's delay.
    static void DropLoot(std::span<const Ref<LootData>> loot, const Ref<SceneObject>& spawnPoint,
                         const Animation& animation);
    static void DropLoot(std::span<const Ref<LootData>> loot, Vec3 spawnPoint, const Animation& animation);

    /// Flies it into the collector, which is rewarded on arrival. Ignores whatever is not dropped, uncollected loot.
    static void CollectLoot(const Collider& lootCollider, const Collector& collector);
    /// In the order of the drops; each flight lasts the whole time. `activeLootOnly` leaves out what is still being
    /// thrown. Without a collector, the loot ends where it lies and rewards nobody.
    static void CollectAllDroppedLoot(const Collector& collector, float totalCollectionTime, bool activeLootOnly);
    /// Collects, as `CollectLoot` does and in the order of the drops, up to `most` of the loot within `range` of a
    /// point that is still in the air, thrown or waiting to be: it has no enabled collider for a search to find.
    static void CollectThrownLoot(Vec3 center, float range, const Collector& collector, int most);

    /// Loot that is claimed is owed to its collector, in the save, until it has paid. What a quit or a kill cut short
    /// is paid here, at once, to the collector that starts next; what an unload of its scene stops is not.
    static void PayOwedLoot(const Collector& collector);

    /// None for anything but dropped, uncollected loot.
    static Ref<LootData> GetLootData(const Collider& lootCollider);

    /// Such loot is collected as usual, but gives nothing. This outlasts the scene.
    static void PreventLootRewarding(const Ref<LootData>& loot);
    static void UnpreventLootRewarding(const Ref<LootData>& loot);

    /// When it has come to rest.
    static Event<const Collider&>& OnLootColliderDropped();
    /// When its flight to the collector is about to begin.
    static Event<const Collider&, const Collector&>& OnLootColliderCollected();
    /// When it has arrived, after the reward.
    static Event<const Ref<LootData>&, const Collector&>& OnLootCollected();
};

}
