/*
 * Keeps a list of stat values at the level held in a variable. InitializeStatValues subscribes to
 * that variable and applies its level, and later changes arrive through OnLevelChange. OnDisabled
 * ends the subscription and releases the asset.
 */
#include "combat/stats/UpgradeableStatsList.h"

#include "core/variables/ScriptableFloat.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(UpgradeableStatsList) {
    type.Menu("Pavro Kit/RPG/Stats/Upgradeable Stats List");
    ENGINE_FIELD(level);
    ENGINE_FIELD(stats);
}

void UpgradeableStatsList::InitializeStatValues() {
    // Every container that uses the list calls this, in every scene; the level is followed only once.
    if (!levelSF) {
        levelSF = LevelVariable();
        if (levelSF)
            levelSF->OnValueChange().Add(this, &UpgradeableStatsList::OnLevelChange);
    }
    UpdateStatsLevel();
}

int UpgradeableStatsList::Level() const {
    const auto variable = LevelVariable();
    return variable ? variable->ValueInt() : 1;
}

// Writes the variable alone. The values follow through its change event, so they keep their level
// while it is not followed.
void UpgradeableStatsList::SetLevel(int newLevel) {
    if (const auto variable = LevelVariable())
        variable->Set(static_cast<float>(newLevel));
}

void UpgradeableStatsList::UpdateStatsLevel() {
    const auto variable = LevelVariable();
    // Passed on as a float, while Level() gives an integer: a variable at 2.5 sets the values to
    // 2.5.
    const float currentLevel = variable ? variable->Value() : 1;
    for (const std::shared_ptr<StatValue>& statValue : stats)
        if (statValue)
            statValue->SetLevel(currentLevel);
}

void UpgradeableStatsList::OnDisabled() {
    // Clearing levelSF lets the next InitializeStatValues subscribe again.
    if (const auto followed = std::exchange(levelSF, nullptr))
        followed->OnValueChange().Remove(this);
    level.Release();
}

void UpgradeableStatsList::OnLevelChange(float) {
    UpdateStatsLevel();
}

Ref<ScriptableFloat> UpgradeableStatsList::LevelVariable() const {
    return !levelSF && level.HasReference() ? level.Load() : levelSF;
}

}
