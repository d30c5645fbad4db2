/*
 * Runs the shop's popups for selling one item, for making room when the weapon slots are full, and
 * for playing a merge. Each is opened with a callback, kept until the player chooses or the
 * animation ends, and the popup itself neither sells nor merges anything. The first two take the
 * callback out of its member before calling it, then hide themselves. The merge popup may stay
 * open over several merges in a row.
 */
#include "levels/shop/views/InRunShopPopups.h"

#include "economy/consumables/Consumable.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Sprite.h"
#include "engine/text/Label.h"
#include "levels/shop/views/InRunShopCard.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit::Roguelike {

namespace {

// Buttons may be left unassigned, so both helpers skip null ones. Each Bind in OnEnabled needs its
// Unbind in OnDisabled, or enabling again would add a second handler.
template <class Owner>
void Bind(const Ref<KButton>& button, Owner* owner, void (Owner::*method)()) {
    if (button)
        button->onClick.Add(owner, method);
}

void Unbind(const Ref<KButton>& button, const Component* owner) {
    if (button)
        button->onClick.Remove(owner);
}

/// Leaves one entry of each pair that stands side by side.
void ThinPairs(std::vector<ShopSlot>& slots) {
    // After an erase the index still moves on, so the entry that was kept is not compared again: A
    // A B becomes A B, and four alike become two. Only neighbours with the same id are matched, so
    // equal weapons have to be adjacent in the list, and each slot must hold equipment.
    for (int i = 0; i + 1 < std::ssize(slots); ++i)
        if (slots[i]->Equipment()->OriginalID() == slots[i + 1]->Equipment()->OriginalID())
            slots.erase(slots.begin() + i);
}

}

ENGINE_DESCRIBE(InRunShopItemInfoPopup) {
    ENGINE_FIELD(card);
    ENGINE_FIELD(sellPrice);
    ENGINE_FIELD(popupUIEG);
    ENGINE_FIELD(sellButton);
    ENGINE_FIELD(hidePopupButton);
    ENGINE_FIELD(stacksCountText);
}

void InRunShopItemInfoPopup::OnEnabled() {
    Bind(sellButton, this, &InRunShopItemInfoPopup::SellItem);
    Bind(hidePopupButton, this, &InRunShopItemInfoPopup::HidePopup);
}

void InRunShopItemInfoPopup::OnDisabled() {
    Unbind(sellButton, this);
    Unbind(hidePopupButton, this);
}

void InRunShopItemInfoPopup::ShowPopup(const ShopSlot& slot, Ref<Engine::Sprite> equipmentTypeIcon,
                                       Callback<> onSellClick, const Ref<Consumables::Consumable>& currency,
                                       int currentWaveIndex, int stacksCount) {
    const Ref<RPG::Equipment>& equipment = slot->Equipment();
    // The fields left out keep their defaults, so no lock button and no video hint appear on a
    // card for sale.
    card->Populate({.equipment = equipment,
                    .equipmentTypeIcon = std::move(equipmentTypeIcon),
                    .currency = currency,
                    .cardOperationType = InRunShopCard::CardOperationType::Selling,
                    .currentWaveIndex = currentWaveIndex});

    const auto limit = CarryLimit(equipment);
    stacksCountText->Owner()->SetActive(limit.has_value());
    // Reads for example "Carry limit: (2/5)" for two carried out of five; goods without a limit
    // hide the label.
    if (limit)
        stacksCountText->SetText(fmt::format("Carry limit: ({}/{})", stacksCount, *limit));

    onClick = std::move(onSellClick);
    if (sellPrice)
        sellPrice->SetText(PriceText(currency->ID(), SellingPrice(equipment, currentWaveIndex)));
    popupUIEG->ChangeVisibility(true);
}

void InRunShopItemInfoPopup::SellItem() {
    // The member is emptied before the call, so one opening of the popup leads to one sale at
    // most.
    std::exchange(onClick, nullptr)();
    HidePopup();
}

void InRunShopItemInfoPopup::HidePopup() {
    // Only the visibility changes. The card keeps its equipment and icon request until Clean or
    // the next ShowPopup.
    popupUIEG->ChangeVisibility(false);
}

void InRunShopItemInfoPopup::Clean() {
    card->Clean();
}

const Ref<RPG::Equipment>& InRunShopItemInfoPopup::DisplayedEquipment() const {
    return card->DisplayedEquipment();
}

ENGINE_DESCRIBE(InRunShopWeaponsFullSlot) {
    ENGINE_FIELD(slot);
    ENGINE_FIELD(weaponName);
    ENGINE_FIELD(sellButton);
    ENGINE_FIELD(mergeButton);
    ENGINE_FIELD(sellingPriceText);
}

void InRunShopWeaponsFullSlot::OnEnabled() {
    // Both buttons run the same handler; what a tap means depends on the callback that Populate
    // was given.
    Bind(sellButton, this, &InRunShopWeaponsFullSlot::InvokeSlotAction);
    Bind(mergeButton, this, &InRunShopWeaponsFullSlot::InvokeSlotAction);
}

void InRunShopWeaponsFullSlot::OnDisabled() {
    Unbind(sellButton, this);
    Unbind(mergeButton, this);
}

void InRunShopWeaponsFullSlot::Populate(ShopSlot equipmentSlot, Callback<ShopSlot> onClicked, bool isMergable,
                                        std::string_view currencyID, int currentWaveIndex) {
    // Must come before the move on the next line, which empties equipmentSlot.
    slot->Populate(equipmentSlot->Equipment());
    displayedEquipmentSlot = std::move(equipmentSlot);
    weaponName->SetText(DisplayedEquipment()->DisplayName());
    // A tile for merging leaves the price label as it is, since no sale is offered there.
    if (!isMergable)
        sellingPriceText->SetText(PriceText(currencyID, SellingPrice(DisplayedEquipment(), currentWaveIndex)));
    onClick = std::move(onClicked);
}

ENGINE_DESCRIBE(InRunShopWeaponsSlotsFullPopup) {
    ENGINE_FIELD(popupUIEG);
    ENGINE_FIELD(titleText);
    ENGINE_FIELD(sellableWeaponsSlots);
    ENGINE_FIELD(mergableWeaponsSlots);
    ENGINE_FIELD(mergableWeaponsHolder);
    ENGINE_FIELD(hidePopupButtons);
    ENGINE_FIELD(slotBGRarity);
}

void InRunShopWeaponsSlotsFullPopup::OnEnabled() {
    for (const Ref<KButton>& button : hidePopupButtons)
        Bind(button, this, &InRunShopWeaponsSlotsFullPopup::HidePopup);
}

void InRunShopWeaponsSlotsFullPopup::OnDisabled() {
    for (const Ref<KButton>& button : hidePopupButtons)
        Unbind(button, this);
}

void InRunShopWeaponsSlotsFullPopup::ShowPopup(std::span<const ShopSlot> sellableWeaponsList,
                                               std::vector<ShopSlot> mergableWeaponsList,
                                               Callback<ShopSlot, bool> onSellOrMergeAction,
                                               std::string_view currencyID, int currentWaveIndex) {
    action = std::move(onSellOrMergeAction);
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (std::size_t i = 0; i < std::min(sellableWeaponsList.size(), sellableWeaponsSlots.size()); ++i)
        sellableWeaponsSlots[i]->Populate(sellableWeaponsList[i], {this, &InRunShopWeaponsSlotsFullPopup::OnWeaponSold},
                                          false, currencyID, currentWaveIndex);

    // The list was passed by value, so thinning it leaves the caller's own list whole.
    ThinPairs(mergableWeaponsList);
    mergableWeaponsHolder->SetActive(!mergableWeaponsList.empty());
    for (std::size_t i = 0; i < mergableWeaponsSlots.size(); ++i) {
        const bool used = i < mergableWeaponsList.size();
        // Tiles beyond the list are hidden, as an earlier opening may have filled them with other
        // weapons.
        mergableWeaponsSlots[i]->Owner()->SetActive(used);
        if (used)
            mergableWeaponsSlots[i]->Populate(mergableWeaponsList[i],
                                              {this, &InRunShopWeaponsSlotsFullPopup::OnWeaponMerged}, true, currencyID,
                                              currentWaveIndex);
    }
    popupUIEG->ChangeVisibility(true);
}

void InRunShopWeaponsSlotsFullPopup::HidePopup() {
    popupUIEG->ChangeVisibility(false);
}

void InRunShopWeaponsSlotsFullPopup::Choose(ShopSlot slot, bool sold) {
    // The action runs while the popup is still visible, and the popup hides once it returns.
    std::exchange(action, nullptr)(std::move(slot), sold);
    HidePopup();
}

ENGINE_DESCRIBE(InRunShopMergePopup) {
    ENGINE_FIELD(mergeUIEG);
    ENGINE_FIELD(slot1);
    ENGINE_FIELD(slot2);
    ENGINE_FIELD(resultSlot);
    ENGINE_FIELD(animator);
    ENGINE_FIELD(animationDuration);
}

void InRunShopMergePopup::MergeWeapons(const Ref<RPG::Equipment>& weapon, const Ref<RPG::Equipment>& result,
                                       Callback<> onDone) {
    // Both source slots show the same weapon, as a merge joins two alike.
    slot1->Populate(weapon);
    slot2->Populate(weapon);
    resultSlot->Populate(result);

    // Tells an AwaitAnimation that is just calling its callback that another merge has begun and
    // the popup must stay.
    newMergeOrder = true;
    if (!mergeUIEG->Visible)
        mergeUIEG->ChangeVisibility(true);
    onMergeAnimationDone = std::move(onDone);
    animator->SetTrigger("Merge");
    StartRoutine(AwaitAnimation());
}

Routine InRunShopMergePopup::AwaitAnimation() {
    // The wait uses this field and not the animator's own length, so a changed animation needs its
    // duration changed here too.
    co_await Engine::RealSeconds(animationDuration);
    // Cleared before the callback, which may call MergeWeapons again and set it. With two merges
    // in a chain, the first callback sets it and the popup stays open; the second leaves it false
    // and the popup hides. Clearing it after the callback would hide the popup over the second
    // merge.
    newMergeOrder = false;
    onMergeAnimationDone();
    if (!newMergeOrder)
        mergeUIEG->ChangeVisibility(false);
}

}
