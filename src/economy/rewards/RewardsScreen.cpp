/*
 * Fills pooled slots with the queued rewards, runs the claim and manages the consumable bars that
 * are frozen meanwhile. `ItemRewarder` requests a bar before it credits a consumable, then
 * populates and shows the screen. The claim moves the held bars to the real amounts and starts
 * hiding; once hiding completes, the bars are released. `heldBars` links these steps, with one
 * entry per consumable until its release.
 */
#include "economy/rewards/RewardsScreen.h"

#include "combat/items/StorableScriptableObject.h"
#include "core/settings/PavroSettings.h"
#include "economy/bars/ConsumablesBarFetcher.h"
#include "economy/rewards/ItemRewarder.h"
#include "economy/slots/ItemSlotSkin.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElement.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit::Consumables {

namespace {

// Borrowed bars are fetched and given up under this one name.
constexpr std::string_view barController = "RewardsScreen";

}

ENGINE_DESCRIBE(RewardsScreen) {
    ENGINE_FIELD(slotsPool);
    ENGINE_FIELD(barsPool);
    ENGINE_FIELD(barsHolder);
    ENGINE_FIELD(screenUIEG);
    ENGINE_FIELD(claimBtn);
    ENGINE_FIELD(claimBtnUIE);
    ENGINE_FIELD(onShow);
    ENGINE_FIELD(onHide);
    ENGINE_METHOD(Show);
    ENGINE_METHOD(Hide);
    ENGINE_METHOD(ClaimRewards);
}

void RewardsScreen::OnCreated() {
    settings = PavroSettings::GetSettings<ItemRewarderSettings>();
    slotsPool.Initialize();
    barsPool.Initialize();
}

bool RewardsScreen::IsVisible() const {
    return screenUIEG && screenUIEG->Visible;
}

// Clearing comes first, so a repeated call replaces the slots instead of adding to them. The
// rewards are copied because the claim still needs them.
void RewardsScreen::Populate(const std::vector<ConsumableChange>& addedRewards,
                             const std::vector<Storable>& storables) {
    ClearSlots();
    rewards = addedRewards;

    for (const ConsumableChange& reward : rewards)
        SpawnSlot(reward.consumable, Math::RoundToInt(reward.changeAmount));
    for (const Storable& storable : storables) {
        // The icon is requested only when a slot was available, and the storable is then recorded,
        // so that `ClearSlots` makes one release for each request.
        if (const auto slot = SpawnSlot(storable, -1)) {
            slot->Skin()->Draw(storable->RequestIcon(), storable->Quantity());
            shownStorables.push_back(storable);
        }
    }
}

void RewardsScreen::ClearSlots() {
    slotsPool.ReleaseUnits(slotsPool.GetAllTakenUnits());
    for (const Storable& storable : std::exchange(shownStorables, {}))
        if (storable)
            storable->ReleaseIcon();
}

Ref<ItemSlot> RewardsScreen::SpawnSlot(const Ref<DataAsset>& item, int quantityOverride) {
    const Ref<ItemSlot> slot = slotsPool.RequestUnit();
    if (slot) {
        slot->Owner()->SetAsLastSibling();
        slot->Populate(item, quantityOverride);
    }
    return slot;
}

void RewardsScreen::Show() {
    // It may be open already, or still closing.
    screenUIEG->OnShowComplete.Remove(this);
    // A close still in progress would otherwise reach `OnHidden` and release the bars held for the
    // new rewards.
    screenUIEG->OnHideComplete.Remove(this);
    claimBtn->onClick.Remove(this);

    screenUIEG->ChangeVisibility(true);
    screenUIEG->OnShowComplete.Add(this, &RewardsScreen::OnShown);
    claimBtn->onClick.Add(this, &RewardsScreen::ClaimRewards);
    onShow.Raise();
}

void RewardsScreen::OnShown() {
    screenUIEG->OnShowComplete.Remove(this);
    claimBtnUIE->ChangeVisibility(true);
}

// The click handler goes first, so a second click during the closing animation cannot claim again.
void RewardsScreen::ClaimRewards() {
    claimBtn->onClick.Remove(this);
    claimBtnUIE->ChangeVisibility(false);

    if (settings && settings->PlayConsumablesAnimation) {
        // All bars are brought up before any amount changes, so the rise is seen. A bar held at
        // 100 while 30 was credited now goes to 130.
        for (const ConsumableChange& reward : rewards)
            ShowConsumableBar(reward.consumable);
        for (const HeldBar& held : heldBars)
            if (held.bar)
                held.bar->SetDisplayedValue(held.consumable->DisplayValueInt());
    }
    Hide();
}

// Hiding is requested before `onHide` is raised, because a listener may check visibility or show
// the screen again.
void RewardsScreen::Hide() {
    screenUIEG->OnHideComplete.Add(this, &RewardsScreen::OnHidden);
    screenUIEG->ChangeVisibility(false);
    onHide.Raise();
}

void RewardsScreen::OnHidden() {
    screenUIEG->OnHideComplete.Remove(this);
    ReleaseConsumableBars();
}

// Prunes dead entries on every lookup, so earlier iterators into the list must not be used after a
// call.
auto RewardsScreen::FindBar(const Ref<Consumable>& consumable) -> std::vector<HeldBar>::iterator {
    // A borrowed bar may have gone with its scene.
    std::erase_if(heldBars, [](const HeldBar& held) { return !held.bar; });
    return std::ranges::find(heldBars, consumable, &HeldBar::consumable);
}

// A second request for the same consumable changes nothing, so the bar keeps the amount from
// before the first credit. The bar is populated before its auto update is switched off, since it
// has to take on the current amount first.
void RewardsScreen::RequestConsumableBar(const Ref<Consumable>& consumable) {
    if (const auto held = FindBar(consumable); held != heldBars.end())
        return;

    const auto borrowed = ConsumablesBarFetcher::Fetch(consumable, barController);
    const auto bar = borrowed ? borrowed : barsPool.RequestUnit(barsHolder, false);
    if (!bar)
        return;

    if (!borrowed)
        bar->Owner()->SetLocalPosition(Math::Zero);
    bar->Populate(consumable);
    bar->SetAutoUpdate(false);
    heldBars.push_back({consumable, bar, static_cast<bool>(borrowed)});
}

// Takes a bar if none is held any more. A hidden UI element is shown through its animation;
// failing that, a bar of the screen's own is activated and a borrowed one is left as it is.
void RewardsScreen::ShowConsumableBar(const Ref<Consumable>& consumable) {
    RequestConsumableBar(consumable);
    const auto found = FindBar(consumable);
    if (found == heldBars.end())
        return;

    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): whoever hears of the bar may change the list.
    const HeldBar held = *found;
    if (const auto element = held.bar->GetComponent<KUI::UIElement>(); element && !element->Visible)
        element->ChangeVisibility(true);
    else if (!held.isBorrowed)
        held.bar->Owner()->SetActive(true);
}

// The consumable is taken by value: `ReleaseConsumableBars` passes a reference out of the very
// entry that is erased here.
void RewardsScreen::ReleaseConsumableBar(Ref<Consumable> consumable, int) {
    const auto found = FindBar(consumable);
    if (found == heldBars.end())
        return;

    const HeldBar held = std::move(*found);
    // The entry leaves the list before the bar is touched, so anything that reacts to the bar
    // finds it already released.
    heldBars.erase(found);
    ConsumablesBarFetcher::Abandon(consumable, barController);
    held.bar->SetAutoUpdate(true);
    held.bar->SetDisplayedValue(consumable->DisplayValueInt());
    if (!held.isBorrowed)
        HideAndPool(held.bar);
}

void RewardsScreen::ReleaseConsumableBars() {
    // Each pass removes at least one entry, even when its bar is gone, because the lookup prunes
    // it. That is what ends the loop.
    while (!heldBars.empty())
        ReleaseConsumableBar(heldBars.back().consumable);
}

// A task, because a screen that deactivates itself would end a routine, and the element's own animation with it.
Task RewardsScreen::HideAndPool(Ref<ConsumableUIBar> bar) {
    if (const auto element = bar->GetComponent<KUI::UIElement>(); element && element->Visible) {
        element->ChangeVisibility(false);
        co_await element->WaitFor(element->GetAllHidingTime());
        // The bar may be destroyed during the wait, and then there is nothing to return to the
        // pool.
        if (!element)
            co_return;
    }
    barsPool.ReleaseUnit(bar);
}

}
