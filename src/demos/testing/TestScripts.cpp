/*
 * Lets a development scene end the opened level, show a perk offer or hand out rewards, through
 * methods that take no arguments and read what they need from the component's own fields. Rewards
 * are all added first, and the screen is asked for last.
 */
#include "demos/testing/TestScripts.h"

#include "combat/items/StorableScriptableObject.h"
#include "economy/rewards/ItemRewarder.h"
#include "levels/perks/PerksHandler.h"
#include "levels/progress/ProgressManager.h"

namespace PavroKit::GameTemplates {

ENGINE_DESCRIBE(LevelControlTest) {
    ENGINE_METHOD(WinLevel);
    ENGINE_METHOD(FailLevel);
    ENGINE_METHOD(QuitLevel);
}

void LevelControlTest::WinLevel() {
    ProgressManager::WinOpenedLevel();
}

void LevelControlTest::FailLevel() {
    ProgressManager::FailOpenedLevel();
}

void LevelControlTest::QuitLevel() {
    ProgressManager::QuitOpenedLevel();
}

}

ENGINE_DESCRIBE(PerksOfferDisplayTest) {
    ENGINE_FIELD(perksGroup);
    ENGINE_METHOD(Display);
}

void PerksOfferDisplayTest::Display() {
    PavroKit::Roguelike::PerksHandler::DisplayOffer(perksGroup, 3);
}

ENGINE_DESCRIBE(RewarderTest) {
    ENGINE_FIELD(consumableRewards);
    ENGINE_FIELD(storableRewards);
    ENGINE_METHOD(Reward);
}

void RewarderTest::Reward() {
    using PavroKit::Consumables::ItemRewarder;
    ItemRewarder::AddConsumables(consumableRewards);

    std::vector<ItemRewarder::Storable> instances;
    // Null entries are skipped, so two set entries and an empty one give two instances, each with
    // a quantity of 3.
    for (const auto& storable : storableRewards)
        if (storable)
            instances.emplace_back(storable->CreateInstance())->SetQuantity(3);
    ItemRewarder::AddStorables(instances);
    ItemRewarder::ShowScreen();
}
