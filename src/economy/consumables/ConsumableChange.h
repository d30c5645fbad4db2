#pragma once

#include "economy/consumables/Consumable.h"

namespace PavroKit::Consumables {

/// A cost or a reward. Content may write `[Consumables/Coins, 25]`.
struct ConsumableChange {
    ENGINE_RECORD(ConsumableChange);

    void AddChange() const { consumable->Add(changeAmount); }
    /// Does nothing when there is not enough.
    void DeductChange() const { consumable->Deduct(changeAmount); }
    /// Whatever the sign of the amount.
    bool IsAffordable() const { return consumable->Value() >= std::abs(changeAmount); }

    Ref<Consumable> consumable;
    float changeAmount = 0;
};

/// One set of rewards. Content may write just the list.
struct ConsumableChangeGroup {
    ENGINE_RECORD(ConsumableChangeGroup);

    std::vector<ConsumableChange> group;
};

}
