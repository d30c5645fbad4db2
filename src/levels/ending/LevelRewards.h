#pragma once

#include "core/pools/DynamicPool.h"
#include "core/saving/IResettable.h"

namespace PavroKit {

class ItemSlot;

namespace Consumables {
class Consumable;
}

/// Knows how much of each consumable the run has brought, also across launches.
class LevelRewardsTracker final : public Component, public IResettable {
    ENGINE_TYPE(LevelRewardsTracker, Component);

public:
    struct ConsumableTracker {
        Ref<Consumables::Consumable> consumable;
        float startValue = 0;
        float change = 0;
    };

    const std::vector<ConsumableTracker>& ConsumableTrackers() const { return consumableTrackers; }
    /// False, and 0, for one that is not tracked.
    bool GetConsumableChangeValue(const Ref<Consumables::Consumable>& consumable, float& rewardValue) const;
    void ResetSavedData() override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<Ref<Consumables::Consumable>> trackedConsumables;

    std::vector<ConsumableTracker> consumableTrackers;
};

/// One slot for each consumable that the run has raised.
class LevelRewardsListUI final : public Component {
    ENGINE_TYPE(LevelRewardsListUI, Component);

public:
    void Initialize();
    void Refresh();

protected:
    void OnCreated() override { Initialize(); }
    void OnEnabled() override;

private:
    bool updateOnEnable = true;
    DynamicPool<ItemSlot> slotsPool;

    Ref<LevelRewardsTracker> tracker;
};

}
