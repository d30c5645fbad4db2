#pragma once

#include "audio/players/SFXClip.h"
#include "core/settings/SettingsModule.h"
#include "economy/consumables/ConsumableChange.h"

namespace PavroKit::RPG {
class StorableScriptableObject;
}

namespace PavroKit::Consumables {

class RewardsScreen;

/// The one road by which the meta game hands out rewards. A reward is credited when it is queued, unless `dontReward`
/// is set; the queue only decides what the screen lists. While it is disabled, adding and showing are errors.
class ItemRewarder {
public:
    using Storable = Ref<RPG::StorableScriptableObject>;

    /// Start-up hook, before the first scene.
    static void Initialize();
    static bool IsEnabled();

    /// Skips amounts that are not above 0.
    static void AddConsumables(const std::vector<ConsumableChange>& rewards, bool dontReward = false);
    /// Takes any amount.
    static void AddConsumable(const ConsumableChange& reward, bool dontReward = false);

    /// Takes instances only, and stops at the first that is none. Crediting needs a player with an inventory.
    static void AddStorables(const std::vector<Storable>& storables, bool dontReward = false);
    static void AddStorable(const Storable& storable, bool dontReward = false);

    /// The queue is emptied when the player claims, and then `onHideAction` runs.
    static void ShowScreen(Callback<> onHideAction = nullptr);
    static bool IsScreenVisible();

    static const std::vector<ConsumableChange>& AddedConsumableRewards();
    static const std::vector<Storable>& AddedStorablesRewards();
    static void ClearAddedRewards();
};

}

namespace PavroKit {

class ItemRewarderSettings final : public SettingsModule {
    ENGINE_TYPE(ItemRewarderSettings, SettingsModule);

public:
    /// A chest: each unit of `storable` is queued as one random entry of the list.
    struct ExpandableStorable {
        ENGINE_RECORD(ExpandableStorable);

        Ref<RPG::StorableScriptableObject> storable;
        std::vector<Ref<RPG::StorableScriptableObject>> expantionList;
    };

    int Priority() const override { return 11; }
    std::string_view Name() const override { return "Resource Management/Item Rewarder"; }
    std::string_view Description() const override { return "Control how the rewards screen is displayed."; }

    bool Enabled = false;
    bool FreezeTimeScale = true;
    Ref<Consumables::RewardsScreen> ScreenPrefab;
    /// Holds the bar of each queued consumable at its old amount until the player claims.
    bool PlayConsumablesAnimation = true;
    SFXClip ShowScreenSFX;
    SFXClip ClaimSFX;
    std::vector<ExpandableStorable> ExpandableStorables;
};

}
