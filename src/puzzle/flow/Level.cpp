#include "puzzle/flow/Level.h"

#include "puzzle/flow/LevelManager.h"
#include "puzzle/grid/FillingTiles.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(LevelSection) {
    ENGINE_FIELD(characterColors);
    ENGINE_FIELD(commands);
    ENGINE_FIELD(goalTiles);
    ENGINE_FIELD(isTutorial);
    ENGINE_FIELD(sectionDuration);
    ENGINE_FIELD(winTimer);
}

void LevelSection::OnCreated() {
    levelManager = FindRequired<LevelManager>(this);
    if (std::erase(goalTiles, nullptr) > 0)
        ReportFault(this, "lists an empty goal");
}

void LevelSection::FrameUpdate() {
    if (sectionConcluded || !levelManager)
        return;
    const bool allGoalsMet =
        std::ranges::all_of(goalTiles, [](const auto& goal) { return goal->CurrentProgress() >= 1; });
    elapsedWinTimer = allGoalsMet ? elapsedWinTimer + Time::Delta() : 0;
    if (allGoalsMet && elapsedWinTimer >= winTimer) {
        sectionConcluded = true;
        levelManager->ConcludeSection(true);
    }
}

ENGINE_DESCRIBE(Level) {
    type.Menu("Game Specific/Level");
    ENGINE_FIELD(levelSections);
}

bool Level::IsPlayable() const {
    return !levelSections.empty() && std::ranges::all_of(levelSections, &Ref<LevelSection>::Get);
}

ENGINE_DESCRIBE(Campaign) {
    type.Menu("Game Specific/Campaign");
    ENGINE_FIELD(levels);
}

bool Campaign::IsPlayable() const {
    return !levels.empty() &&
           std::ranges::all_of(levels, [](const auto& level) { return level && level->IsPlayable(); });
}

}
