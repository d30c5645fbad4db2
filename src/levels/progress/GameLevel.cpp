/*
 * Loads and saves how often a level has been won, under a key made from its ID, and finds a
 * campaign's next level and total wins by walking its list.
 */
#include "levels/progress/GameLevel.h"

#include "core/saving/PavroSaveSystem.h"
#include "core/saving/StoredCounter.h"
#include "core/scenes/PavroSceneManager.h"

namespace PavroKit {

ENGINE_DESCRIBE(GameLevelBase) {}

ENGINE_DESCRIBE(GameLevel) {
    ENGINE_FIELD(sceneName).Check(SceneManagement::NamesAScene{});
}

void GameLevel::OnEnabled() {
    Base::OnEnabled();
    LoadSavedData();
    OnInitialize();
}

void GameLevel::LoadSavedData() {
    clearsCount = StoredCounter(PavroSaveSystem::LoadInt(ClearsCountSaveKey()));
}

void GameLevel::SetClearsCount(int count) {
    // An unchanged count is not written to the save again.
    if (std::exchange(clearsCount, count) != count)
        PavroSaveSystem::SaveInt(ClearsCountSaveKey(), count);
}

ENGINE_DESCRIBE(GameLevelsGroup) {
    ENGINE_FIELD(levels);
}

Ref<GameLevel> GameLevelsGroup::GetLatestLevel() const {
    const auto latest = std::ranges::find_if(levels, [](const auto& level) { return level && !level->IsCleared(); });
    return latest != levels.end() ? *latest : nullptr;
}

int GameLevelsGroup::GetTotalClears() const {
    // Summed as a double, since several large counts could overflow an int. Empty entries add
    // nothing.
    double total = 0;
    for (const Ref<GameLevel>& level : levels)
        total += level ? level->ClearsCount() : 0;
    return Math::ToInt(total);
}

}
