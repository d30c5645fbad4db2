// The authored forms of a reward.
#pragma once

#include "economy/consumables/ConsumableChange.h"

namespace PavroKit::Consumables {

class ConsumablesReward final : public DataAsset {
    ENGINE_TYPE(ConsumablesReward, DataAsset);

public:
    const std::vector<ConsumableChange>& Rewards() const { return rewards; }

private:
    std::vector<ConsumableChange> rewards;
};

/// Lets content hand out a reward from any event.
class ConsumablesRewardGiver final : public Component {
    ENGINE_TYPE(ConsumablesRewardGiver, Component);

public:
    /// Credits the reward and shows the rewards screen.
    void GiveRewards();

private:
    Ref<ConsumablesReward> rewards;
};

/// A share of a full reward, paid in one consumable.
struct WeightedConsumableReward {
    ENGINE_RECORD(WeightedConsumableReward);

    float GetAmount(float fullAmount) const { return percentage * fullAmount; }

    Ref<Consumable> consumable;
    float percentage = 1;
    float weight = 0;
};

/// A table to draw from, in which every entry has the same chance, whatever its weight. Content may write just the
/// list.
struct WeightedConsumableRewardsGroup {
    ENGINE_RECORD(WeightedConsumableRewardsGroup);

    int GetRandomRewardIndex() const;
    /// An empty table is an error, and gives an entry without a consumable.
    WeightedConsumableReward GetRandomReward() const;

    std::vector<WeightedConsumableReward> rewards;
};

}
