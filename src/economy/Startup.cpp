#include "economy/Startup.h"

#include "economy/bars/ConsumablesBarFetcher.h"
#include "economy/consumables/ConsumableMerchant.h"
#include "economy/loot/LootHandler.h"
#include "economy/rewards/ItemRewarder.h"

namespace PavroKit {

Engine::StartupHooks EconomyStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {BeforeFirstScene, &Consumables::ConsumableMerchant::Initialize},
        {BeforeFirstScene, &Consumables::ItemRewarder::Initialize},
        {AfterFirstScene, &Loot::LootHandler::Initialize},
        {AfterFirstScene, &Consumables::ConsumablesBarFetcher::FillPool},
    };
}

}
