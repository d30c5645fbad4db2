#pragma once

#include "core/pools/DynamicPool.h"
#include "economy/bars/ConsumableUIBar.h"
#include "economy/consumables/ConsumableChange.h"
#include "economy/slots/ItemSlot.h"

namespace PavroKit {
class ItemRewarderSettings;
namespace KUI {
class UIElement;
class UIElementsGroup;
}
namespace RPG {
class StorableScriptableObject;
}
}

namespace PavroKit::Consumables {

/// Lists what the `ItemRewarder` has queued, one slot each, until the player claims it. It holds the bars of those
/// consumables at their old amounts, so that the player sees them rise at the claim.
class RewardsScreen final : public Component {
    ENGINE_TYPE(RewardsScreen, Component);

public:
    using Storable = Ref<RPG::StorableScriptableObject>;

    bool IsVisible() const;
    Event<>& OnShow() { return onShow; }
    /// When it begins to hide.
    Event<>& OnHide() { return onHide; }

    void Populate(const std::vector<ConsumableChange>& addedRewards, const std::vector<Storable>& storables);
    /// The claim button follows once the screen has appeared.
    void Show();
    /// The bars are released once the screen has gone.
    void Hide();
    void ClaimRewards();

    /// Borrows the consumable's bar, or else takes one of its own, and stops it at the amount that it has now.
    void RequestConsumableBar(const Ref<Consumable>& consumable);
    void ShowConsumableBar(const Ref<Consumable>& consumable);
    /// The bar follows its consumable again, from the amount that it really has. Only a bar of the screen's own hides.
    void ReleaseConsumableBar(Ref<Consumable> consumable, int finalValue = 0);
    void ReleaseConsumableBars();

private:
    struct HeldBar {
        Ref<Consumable> consumable;
        Ref<ConsumableUIBar> bar;
        bool isBorrowed = false;
    };

    void OnCreated() override;

    void ClearSlots();
    Ref<ItemSlot> SpawnSlot(const Ref<DataAsset>& item, int quantityOverride);
    void OnShown();
    void OnHidden();

    std::vector<HeldBar>::iterator FindBar(const Ref<Consumable>& consumable);
    Task HideAndPool(Ref<ConsumableUIBar> bar);

    DynamicPool<ItemSlot> slotsPool;
    DynamicPool<ConsumableUIBar> barsPool;
    Ref<SceneObject> barsHolder;
    Ref<KUI::UIElementsGroup> screenUIEG;
    Ref<KButton> claimBtn;
    Ref<KUI::UIElement> claimBtnUIE;
    Event<> onShow;
    Event<> onHide;

    Ref<ItemRewarderSettings> settings;
    std::vector<ConsumableChange> rewards;
    /// Their icons are requested for as long as their slots are out.
    std::vector<Storable> shownStorables;
    std::vector<HeldBar> heldBars;
};

}
