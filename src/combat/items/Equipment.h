#pragma once

#include "combat/items/StorableScriptableObject.h"
#include "combat/stats/Stat.h"

namespace PavroKit::CharacterCustomization {
class MeshCustomization;
}

namespace PavroKit::RPG {

/// A storable that a character wears: stat values that its rarity picks and its level scales, and for each level of
/// detail either a skin or an object to spawn.
class Equipment : public StorableScriptableObject, public IStatValuesList {
    ENGINE_TYPE(Equipment, StorableScriptableObject);

public:
    static constexpr InstanceKeys::Form levelKey{"EQUIPMENT_", "_LEVEL"};
    static constexpr InstanceKeys::Form rarityKey{"EQUIPMENT_", "_RARITY"};

    struct RarityStats {
        ENGINE_RECORD(RarityStats);

        const StatValueList& StatValues() const { return statValues; }

        std::string rarityName;
        StatValueList statValues;
    };

    int Level() const { return level; }
    /// Saves and announces a change.
    void SetLevel(int newLevel);
    int Rarity() const { return rarity; }
    /// Saves and announces, even when nothing changes.
    void SetRarity(int newRarity);
    Event<int>& OnLevelChanged() { return onLevelChanged; }
    Event<int>& OnRarityChanged() { return onRarityChanged; }

    /// Empty for a rarity that has no entry.
    const StatValueList& StatValues() override;
    void InitializeStatValues() override {}
    virtual void Initialize() { UpdateStatsLevel(); }
    void UpdateStatsLevel();

    // A level of detail past the list has nothing, but loads the last entry.
    bool HasSkin(int lod) const;
    Ref<CharacterCustomization::MeshCustomization> LoadSkin(int lod) const;
    bool HasGO(int lod) const;
    Ref<SceneObject> LoadGO(int lod) const;
    void ReleaseLoadedObjects() const;

    /// The object that shows it on its wearer.
    const Ref<SceneObject>& EquipmentInstanceGO() const { return equipmentInstanceGO; }
    void SetEquipmentInstanceGO(Ref<SceneObject> object) { equipmentInstanceGO = std::move(object); }

    void Save() override;
    void Load() override;
    void ClearSavedKeys() override;

protected:
    void OnEnabled() override;
    void OnDestroyed() override;

    virtual void OnLevelChange();
    virtual void OnRarityChange();

private:
    std::string LevelKey() const;
    std::string RarityKey() const;

    std::vector<RarityStats> statsPerRarity;
    std::vector<PavroAsset<CharacterCustomization::MeshCustomization>> skinLODS;
    std::vector<PavroAsset<SceneObject>> goLODS;
    int level = 1;
    int rarity = 0;
    Event<int> onLevelChanged;
    Event<int> onRarityChanged;

    Ref<SceneObject> equipmentInstanceGO;
};

}
