/*
 * Registers the authored reward types, gives out a fixed reward list and draws from weighted
 * groups. The giver passes its asset's list to `ItemRewarder`, which credits it, and then opens
 * the rewards screen.
 */
#include "economy/rewards/Rewards.h"

#include "economy/rewards/ItemRewarder.h"
#include "engine/math/Random.h"

namespace PavroKit::Consumables {

ENGINE_DESCRIBE(ConsumablesReward) {
    type.Menu("Pavro Kit/Consumables/Consumables Reward");
    ENGINE_FIELD(rewards);
}

ENGINE_DESCRIBE(ConsumablesRewardGiver) {
    ENGINE_FIELD(rewards);
    ENGINE_METHOD(GiveRewards);
}

void ConsumablesRewardGiver::GiveRewards() {
    if (!rewards)
        return Engine::Log::Error(fmt::format("The reward giver {} has no reward.", Name()), this);

    // Queued first, because the screen is filled from the queue at the moment it is shown.
    ItemRewarder::AddConsumables(rewards->Rewards());
    ItemRewarder::ShowScreen();
}

ENGINE_DESCRIBE(WeightedConsumableReward) {
    ENGINE_FIELD(consumable);
    ENGINE_FIELD(percentage);
    ENGINE_FIELD(weight);
}

ENGINE_DESCRIBE(WeightedConsumableRewardsGroup) {
    ENGINE_FIELD(rewards);
    type.ShortForm("rewards");
}

// Needs a non-empty table; `GetRandomReward` checks that before it calls this, and other callers
// must do so themselves.
int WeightedConsumableRewardsGroup::GetRandomRewardIndex() const {
    return static_cast<int>(Engine::Random::Index(rewards.size()));
}

WeightedConsumableReward WeightedConsumableRewardsGroup::GetRandomReward() const {
    if (!rewards.empty())
        return rewards[GetRandomRewardIndex()];

    Engine::Log::Error("A group of weighted rewards is empty.");
    return {};
}

}
