/*
 * Keeps a level's enemies loaded for as long as at least one user needs them. A counter lets the
 * first Load fetch the assets and the last Release free them, while calls in between just move the
 * count. The lookups read the list that Load fills, whereas AuthoredSlots reads the authored
 * entries and so works without a load.
 */
#include "levels/spawning/EnemiesSet.h"

#include "ai/agents/Enemy.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::GameTemplates::Action {

ENGINE_DESCRIBE(EnemiesSet::EnemyData) {
    ENGINE_FIELD(slot);
    ENGINE_FIELD(enemy);
}

ENGINE_DESCRIBE(EnemiesSet) {
    ENGINE_FIELD(enemiesData);
}

void EnemiesSet::Load() {
    if (loaders++ > 0)
        return;
    for (const EnemyData& data : enemiesData)
        loadedEnemies.push_back({data.enemy.Load(), data.slot.Value()});
}

void EnemiesSet::Release() {
    if (loaders == 0)
        return;
    if (--loaders > 0)
        return;
    // The set drops its own references before it releases the assets behind them. With two
    // loaders, the first Release returns above at a count of 1, and the second gets here.
    loadedEnemies.clear();
    for (const EnemyData& data : enemiesData)
        data.enemy.Release();
}

const std::vector<EnemiesSet::LoadedEnemyData>* EnemiesSet::EnemiesData() const {
    if (loaders > 0)
        return &loadedEnemies;
    PavroDebugger::Log("Enemies Set",
                       "Enemies are not loaded. Call Load() first. And make sure to call Release() when you no longer "
                       "need the enemies.",
                       LogType::Error, this);
    return nullptr;
}

std::optional<std::vector<std::string>> EnemiesSet::AuthoredSlots() const {
    std::vector<std::string> slots;
    for (const EnemyData& entry : enemiesData) {
        if (entry.slot.ValueType() != PavroVariableValueType::Value)
            return std::nullopt;
        slots.push_back(entry.slot.Value());
    }
    return slots;
}

// A miss overwrites `enemy` with null, so a value that the caller had in it is lost.
bool EnemiesSet::TryGetEnemyBySlot(std::string_view slot, Ref<AI3::Enemy>& enemy) const {
    const auto found = std::ranges::find(loadedEnemies, slot, &LoadedEnemyData::slot);
    enemy = found != loadedEnemies.end() ? found->enemy : nullptr;
    return bool(enemy);
}

}
