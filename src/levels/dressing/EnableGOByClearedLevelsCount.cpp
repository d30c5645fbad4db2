/*
 * Picks the object once, at the start, so later clears change nothing until then; without level
 * groups the objects stay as they are.
 */
#include "levels/dressing/EnableGOByClearedLevelsCount.h"

#include "levels/progress/GameLevel.h"
#include "levels/progress/ProgressManager.h"

ENGINE_DESCRIBE(EnableGOByClearedLevelsCount) {
    ENGINE_FIELD(gos);
}

void EnableGOByClearedLevelsCount::OnStarted() {
    const auto& groups = PavroKit::ProgressManager::LevelGroups();
    if (groups.empty())
        return;

    const int count = static_cast<int>(gos.size());
    // With 3 objects, 1 clear shows index 1, and 5 clears show index 2.
    const int shown = std::min(groups.front()->GetTotalClears(), count - 1);
    for (int i = 0; i < count; ++i)
        if (gos[i])
            gos[i]->SetActive(i == shown);
}
