#pragma once

#include "combat/stats/Stat.h"

namespace PavroKit::RPG {

/// Base stat values that all follow one level variable.
class UpgradeableStatsList : public IdentifiableScriptableObject, public IStatValuesList {
    ENGINE_TYPE(UpgradeableStatsList, IdentifiableScriptableObject);

public:
    const StatValueList& StatValues() override { return stats; }
    void InitializeStatValues() override;

    /// Always 1 without a level variable.
    int Level() const;
    void SetLevel(int newLevel);

    void UpdateStatsLevel();

protected:
    void OnDisabled() override;
    virtual void OnLevelChange(float newLevel);

private:
    Ref<ScriptableFloat> LevelVariable() const;

    PavroAsset<ScriptableFloat> level;
    StatValueList stats;

    /// The level variable, while it is followed.
    Ref<ScriptableFloat> levelSF;
};

}
