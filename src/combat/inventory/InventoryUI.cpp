/*
 * Mirrors the content of an inventory in pooled slots, and opens a pooled info panel for the
 * selected one. While enabled it follows the inventory's events, and on enabling it catches up
 * with what it missed. Slots return to their pool through ReleaseSlot and panels through Deselect,
 * which keeps the selection from outliving its slot.
 */
#include "combat/inventory/InventoryUI.h"

#include "core/logging/PavroDebugger.h"
#include "presentation/layout/RectUtilities.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(InventoryUI) {
    ENGINE_FIELD(inventory);
    ENGINE_FIELD(slotPlacements);
    ENGINE_FIELD(itemSlotsPool);
    ENGINE_FIELD(generalItemInfoPanelPool);
    ENGINE_FIELD(specialItemInfoPanelPools);
}

void InventoryUI::OnCreated() {
    if (!inventory)
        PavroDebugger::Log("Inventory UI", "It has no inventory.", LogType::Error, this);

    // One cell for each placement: the same index is used in both lists, and an empty cell means
    // that the placement is free.
    activeItemSlots.resize(slotPlacements.size());
    itemSlotsPool.Initialize();
    generalItemInfoPanelPool.Initialize();
    for (PanelPool& pool : specialItemInfoPanelPools)
        pool.Initialize();
}

void InventoryUI::OnEnabled() {
    if (!inventory)
        return;

    // Before initialization there is nothing to show yet, and loading raises no event for single
    // items, so the first fill waits for OnInitialized.
    if (inventory->IsInitialized())
        Refresh();
    else
        inventory->OnInitialized.Add(this, &InventoryUI::Refresh);
    inventory->OnItemAdded.Add(this, &InventoryUI::OnItemAdded);
    inventory->OnItemRemoved.Add(this, &InventoryUI::OnItemRemoved);
}

void InventoryUI::OnDisabled() {
    if (!inventory)
        return;

    inventory->OnInitialized.Remove(this);
    inventory->OnItemAdded.Remove(this);
    inventory->OnItemRemoved.Remove(this);
}

void InventoryUI::Refresh() {
    const std::vector<Inventory::Storable>& content = inventory->Content();
    // Stale slots go first to free their placements for the loop below. With two placements
    // showing A and B and a content of B and C, A is released, B is refreshed in place and C takes
    // the first placement.
    for (Ref<InventoryItemSlot>& slot : activeItemSlots)
        if (slot && std::ranges::count(content, slot->Item()) == 0)
            ReleaseSlot(slot);

    for (const Inventory::Storable& item : content) {
        if (const Ref<InventoryItemSlot>* slot = FindSlot(item))
            (*slot)->RefreshData();
        else
            OnItemAdded(item);
    }
}

void InventoryUI::OnItemAdded(const Inventory::Storable& item) {
    const auto free = std::ranges::find(activeItemSlots, nullptr, &Ref<InventoryItemSlot>::Get);
    // The pool is asked only if a placement is free, so no unit is taken that could not be shown.
    const Ref<InventoryItemSlot> slot =
        free != activeItemSlots.end() ? itemSlotsPool.RequestUnit(nullptr, false) : nullptr;
    if (!slot)
        return;

    *free = slot;
    slot->Initialize(item);
    slot->OnClick.Add(this, &InventoryUI::OnSlotClicked);
    RectTransformExtentions::AdaptRect(slot->MyRT(), slotPlacements[free - activeItemSlots.begin()]);
    // Activation comes last, so that the slot's OnEnabled finds its item and its rect already set.
    slot->Owner()->SetActive(true);
}

void InventoryUI::OnItemRemoved(const Inventory::Storable& item) {
    if (Ref<InventoryItemSlot>* slot = FindSlot(item))
        ReleaseSlot(*slot);
}

Ref<InventoryItemSlot>* InventoryUI::FindSlot(const Inventory::Storable& item) {
    for (Ref<InventoryItemSlot>& slot : activeItemSlots)
        if (slot && slot->Item() == item)
            return &slot;
    return nullptr;
}

void InventoryUI::ReleaseSlot(Ref<InventoryItemSlot>& slot) {
    // Closes the info panel too, which would otherwise go on showing an item whose slot is gone.
    if (slot == selectedSlot)
        Deselect();
    // The unit may come back from the pool for another item, and must not keep the old
    // subscription.
    slot->OnClick.Remove(this);
    itemSlotsPool.ReleaseUnit(std::exchange(slot, nullptr));
}

void InventoryUI::OnSlotClicked(const Ref<InventoryItemSlot>& slot) {
    // Runs before the check for an item, so a click on an empty slot still clears the selection,
    // and a click on the selected one reopens its panel.
    Deselect();
    if (!slot->Item())
        return;

    selectedSlot = slot;
    slot->SetSelectedState(true);

    // Remembered because the panel must return to the pool it came from. The pointer may lead into
    // the vector of special pools, so that vector must not be resized while a panel is open.
    activeInfoPanelPool = &PanelPoolFor(*slot->Item());
    activeInfoPanel = activeInfoPanelPool->RequestUnit(nullptr, false);
    if (!activeInfoPanel)
        return;

    activeInfoPanel->Initialize(inventory);
    activeInfoPanel->SetData(slot->Item());
    activeInfoPanel->Owner()->SetActive(true);
}

InventoryUI::PanelPool& InventoryUI::PanelPoolFor(const StorableScriptableObject& item) {
    // The type must match exactly: a panel for Equipment does not serve a WeaponEquipment, which
    // gets the general panel unless it has a pool of its own.
    for (PanelPool& pool : specialItemInfoPanelPools)
        if (const auto panel = pool.GetUnitInstance(); panel && panel->ItemType() == &item.GetType())
            return pool;
    return generalItemInfoPanelPool;
}

void InventoryUI::Deselect() {
    if (const auto slot = std::exchange(selectedSlot, nullptr))
        slot->SetSelectedState(false);
    if (const auto panel = std::exchange(activeInfoPanel, nullptr))
        activeInfoPanelPool->ReleaseUnit(panel);
}

}
