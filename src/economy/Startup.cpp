/*
 * Returns the table of static functions with which the economy sets itself up at launch, each
 * paired with its start-up phase.
 */
#include "economy/Startup.h"

#include "economy/bars/ConsumablesBarFetcher.h"
#include "economy/consumables/ConsumableMerchant.h"
#include "economy/daily/DailyChallenges.h"
#include "economy/loot/LootHandler.h"
#include "economy/rewards/ItemRewarder.h"
#include "economy/upgrades/LinearUpgrades.h"

namespace PavroKit {

Engine::StartupHooks EconomyStartupHooks() {
    using enum Engine::StartupPhase;
    // `FillPool` searches the scenes for its pool, so it needs the first scene to be loaded
    // already.
    return {
        {BeforeSplashScreen, &MetaGame::DailyChallenges::Initialize},
        {BeforeFirstScene, &Consumables::ConsumableMerchant::Initialize},
        {BeforeFirstScene, &Consumables::ItemRewarder::Initialize},
        {BeforeFirstScene, &RPG::LinearUpgrades::Initialize},
        {AfterFirstScene, &Loot::LootHandler::Initialize},
        {AfterFirstScene, &Consumables::ConsumablesBarFetcher::FillPool},
    };
}

}
