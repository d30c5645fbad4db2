// What loot is, which of it a source drops, and how it falls.
#pragma once

#include "audio/players/SFXClip.h"
#include "core/assets/IdentifiableScriptableObject.h"
#include "core/variables/ScriptableFloatChange.h"
#include "engine/math/Curve.h"

namespace PavroKit::Loot {

/// One kind of loot: the object that lies on the ground, and what collecting it gives.
class LootData : public IdentifiableScriptableObject {
    ENGINE_TYPE(LootData, IdentifiableScriptableObject);

public:
    enum class LootRewardType {
        AddToScriptableFloat = 0,
        SubtractFromScriptableFloat = 1,
        SetScriptableFloat = 2,
        /// Gives `Item`, in the quantity of the float change.
        AddToInventory = 10,
        /// Leaves the reward to `OnCollected`.
        Internal = 11,
    };

    /// The collider on its root is the handle of each dropped copy.
    const Ref<SceneObject>& LootPrefab() const { return lootPrefab; }
    const Ref<IdentifiableScriptableObject>& Item() const { return item; }
    const SFXClips& DropSFX() const { return dropSFX; }
    const SFXClips& CollectSFX() const { return collectSFX; }
    LootRewardType RewardType() const { return rewardType; }
    /// With an equation, each call works the amount out anew.
    const ScriptableFloatChange& FloatChange();
    /// Whether the save keeps what collecting it gives; a float that is not saved keeps nothing, unless what hears the
    /// change keeps it, as a heal of a saved health does.
    bool IsRewardSaved() const;

    virtual void OnCollected() {}

private:
    Ref<SceneObject> lootPrefab;
    Ref<IdentifiableScriptableObject> item;
    SFXClips dropSFX;
    SFXClips collectSFX;
    LootRewardType rewardType = LootRewardType::AddToScriptableFloat;
    ScriptableFloatChange scriptableFloatChange;
    bool useChangeEquation = false;
    ScriptableFloatChangeEquation scriptableFloatChangeEquation;
    /// The float is not saved, but what its change does is.
    bool isKeptByListeners = false;
};

/// A kind of loot, and how many of it.
struct LootItem {
    ENGINE_RECORD(LootItem);

    int GetValue() const { return amount.GetRandomValue(); }

    Ref<LootData> lootData;
    IntRange amount;
};

/// Fires with its probability, and then yields one of its items.
class LootLayer {
    ENGINE_RECORD(LootLayer);

public:
    float Probability() const { return probability; }
    const std::vector<LootItem>& Items() const { return items; }

private:
    float probability = 0;
    std::vector<LootItem> items;
};

/// A drop table, whose layers are rolled independently.
class LootLayersData final : public DataAsset {
    ENGINE_TYPE(LootLayersData, DataAsset);

public:
    const std::vector<LootLayer>& Layers() const { return layers; }
    /// None for an index outside the list.
    const LootLayer* GetLayer(int index) const {
        return index >= 0 && index < std::ssize(layers) ? &layers[index] : nullptr;
    }

private:
    std::vector<LootLayer> layers;
};

/// The throw and the bounce of dropped loot.
class DropLootAnimationData final : public DataAsset {
    ENGINE_TYPE(DropLootAnimationData, DataAsset);

public:
    /// How far the middle control point of the arc is raised.
    float ThrowForce() const { return throwForce; }
    float ThrowRadius() const { return throwRadius; }
    float ThrowDuration() const { return throwDuration; }
    float BetweenSpawnsDelay() const { return betweenSpawnsDelay; }
    /// The height of the bounce over its time from 0 to 1.
    const Engine::Curve& BounceCurve() const { return bounceCurve; }
    float BouncePower() const { return bouncePower; }
    float BounceDuration() const { return bounceDuration; }
    const SFXClips& DropSFX() const { return dropSFX; }

private:
    float throwForce = 5;
    float throwRadius = 1.5f;
    float throwDuration = 0.8f;
    float betweenSpawnsDelay = 0.05f;
    Engine::Curve bounceCurve;
    float bouncePower = 0.5f;
    float bounceDuration = 0.5f;
    SFXClips dropSFX;
};

}
