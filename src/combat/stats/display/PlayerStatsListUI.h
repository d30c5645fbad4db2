#pragma once

#include "combat/stats/Stat.h"
#include "combat/stats/display/StatSlotUI.h"
#include "core/pools/DynamicPool.h"
#include "core/settings/SettingsModule.h"

namespace PavroKit::RPG {

/// The stats that are shown to the player. It has no say in how they work.
class PlayerStatsSettings final : public SettingsModule {
    ENGINE_TYPE(PlayerStatsSettings, SettingsModule);

public:
    struct StatSettings {
        ENGINE_RECORD(StatSettings);

        PavroAsset<Stat> stat;
        IntRounding rounding = IntRounding::None;
    };

    std::string_view Name() const override { return "RPG/Player Stats"; }
    std::string_view Description() const override {
        return "Define the stats that are used by the player so that other systems might reference them (doesn't "
               "actually affect the stats and whether they work or not).";
    }

    const std::vector<StatSettings>& UsedSats() const { return usedStats; }

private:
    std::vector<StatSettings> usedStats;
};

/// One slot for each stat of the `PlayerStatsSettings`. A click on a slot explains its stat in a bubble.
class PlayerStatsListUI final : public Component {
    ENGINE_TYPE(PlayerStatsListUI, Component);

public:
    /// Its first frame does this, unless someone has before.
    void Initialize();

protected:
    void OnStarted() override { Initialize(); }
    void OnDestroyed() override;

private:
    void OnSlotClicked(const StatSlotUI& slot) const;

    DynamicPool<StatSlotUI> slotsPool;

    /// None until it is initialized.
    Ref<PlayerStatsSettings> settings;
};

}
