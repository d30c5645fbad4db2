/*
 * Links the home scene to the level groups listed by ProgressManager: one component starts a level
 * on request, the other writes its text once, on start. The first always takes the first group,
 * the second only when no group is assigned.
 */
#include "levels/progress/HomeWidgets.h"

#include "engine/text/Label.h"
#include "levels/progress/ProgressManager.h"

namespace PavroKit {

namespace {

Ref<GameLevelsGroup> FirstGroup() {
    return ProgressManager::LevelGroups().empty() ? nullptr : ProgressManager::LevelGroups().front();
}

}

ENGINE_DESCRIBE(StartLatestLevelTest) {
    ENGINE_METHOD(StartLatestLevel);
}

void StartLatestLevelTest::StartLatestLevel() {
    const Ref<GameLevelsGroup> group = FirstGroup();
    if (!group)
        return Engine::Log::Error("Couldn't find a levels group in the progress manager settings.");
    if (const Ref<GameLevel> latest = group->GetLatestLevel())
        ProgressManager::StartLevel(latest);
    else if (!group->Levels().empty())
        ProgressManager::StartLevel(group->Levels().back());
}

ENGINE_DESCRIBE(LevelGroupNextClearNumberText) {
    ENGINE_FIELD(levelsGroup);
    ENGINE_FIELD(text);
    ENGINE_FIELD(textPrefix);
    ENGINE_FIELD(textPostfix);
}

void LevelGroupNextClearNumberText::OnStarted() {
    if (!levelsGroup)
        levelsGroup = FirstGroup();
    // A total of 4 shows as 5. The 1LL widens the sum, so a total at the int limit does not
    // overflow.
    text->SetText(levelsGroup ? fmt::format("{}{}{}", textPrefix, levelsGroup->GetTotalClears() + 1LL, textPostfix)
                              : "NO LEVEL GROUPS");
}

}
