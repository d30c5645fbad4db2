/*
 * Connects simple scene methods to the coin, daily challenge, level progress and inventory
 * services. The components keep no progress of their own: each method passes its authored values
 * or the outcome of the level on to the service, which does the rest. The daily challenge demo
 * also registers load parameters, one on start and one more on a win.
 */
#include "demos/scripts/MetaDemos.h"

#include "combat/inventory/Inventory.h"
#include "combat/items/StorableScriptableObject.h"
#include "economy/casual/consumables/ConsumablesManager.h"
#include "economy/daily/DailyChallenges.h"
#include "engine/text/Label.h"
#include "engine/ui/Rect.h"
#include "levels/basic/BasicProgressManager.h"

ENGINE_DESCRIBE(ConsumablesDemo) {
    ENGINE_FIELD(coinsToAdd);
    ENGINE_FIELD(coinStartPoint);
    ENGINE_FIELD(coinIncreaseAnim);
    ENGINE_METHOD(AddCoins);
}

void ConsumablesDemo::AddCoins() {
    // Read anew for each call, so the coins start from wherever the point is now. It has to be set
    // before the call below, which is given the address of this data.
    coinIncreaseAnim.ShowingUnitsCustomPosition = Engine::Vec2(coinStartPoint->Owner()->Position());
    KCasualGameKit::ConsumablesManager::Instance()->AddUnits("coins", coinsToAdd, &coinIncreaseAnim);
}

namespace PavroKit::Demos {

using MetaGame::DailyChallenges;

ENGINE_DESCRIBE(DailyChallengeLevelDemo) {
    ENGINE_METHOD(Win);
    ENGINE_METHOD(Lose);
    ENGINE_METHOD(Fail);
}

void DailyChallengeLevelDemo::OnStarted() {
    constexpr int challengesTab = 2;
    DailyChallenges::RegisterOnChallengeCloseLoadParam("home_menu_index", challengesTab);
}

void DailyChallengeLevelDemo::Win() {
    // The opened challenge is read, and the parameter registered, before the challenge is
    // completed, so both are settled by the time that completion begins.
    DailyChallenges::RegisterOnChallengeCloseLoadParam(DailyChallenges::ChallengeCompletedParam,
                                                       DailyChallenges::OpenedChallenge());
    DailyChallenges::CompleteOpenedChallenge();
}

void DailyChallengeLevelDemo::Lose() {
    DailyChallenges::MarkOpenedChallengeLost();
}

void DailyChallengeLevelDemo::Fail() {
    DailyChallenges::FailOpenedChallenge();
}

ENGINE_DESCRIBE(LevelManager) {
    ENGINE_FIELD(levelTitle);
    ENGINE_METHOD(CompleteLevel);
    ENGINE_METHOD(FailLevel);
}

void LevelManager::OnCreated() {
    // Set once on creation: an opened level number of 3 shows "Level 3", and the title does not
    // follow later changes.
    levelTitle->SetText(fmt::format("Level {}", BasicProgressManager::OpenedLevelNumber()));
}

void LevelManager::CompleteLevel() {
    BasicProgressManager::CompleteCurrentLevel();
}

void LevelManager::FailLevel() {
    BasicProgressManager::FailCurrentLevel();
}

namespace RPGElements {

ENGINE_DESCRIBE(InventoryDemoCollector) {
    ENGINE_FIELD(storable);
    ENGINE_FIELD(inventory);
    ENGINE_METHOD(Collect);
}

void InventoryDemoCollector::Collect() {
    // Nothing marks the item as collected, so every call adds the same `storable` again.
    inventory->AddItem(storable);
}

}

}
