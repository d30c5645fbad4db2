#pragma once

#include "combat/inventory/Inventory.h"
#include "combat/inventory/InventoryItemInfoPanels.h"
#include "combat/inventory/InventoryItemSlot.h"
#include "core/pools/DynamicPool.h"

namespace PavroKit::RPG {

/// Shows an inventory's items at fixed placements, and an info panel for the one that is clicked. An item takes the
/// first free placement and keeps it; without one it is not shown.
class InventoryUI final : public Component {
    ENGINE_TYPE(InventoryUI, Component);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    using PanelPool = DynamicPool<InventoryItemInfoPanel>;

    void Refresh();
    void OnItemAdded(const Inventory::Storable& item);
    void OnItemRemoved(const Inventory::Storable& item);
    Ref<InventoryItemSlot>* FindSlot(const Inventory::Storable& item);
    void ReleaseSlot(Ref<InventoryItemSlot>& slot);

    void OnSlotClicked(const Ref<InventoryItemSlot>& slot);
    PanelPool& PanelPoolFor(const StorableScriptableObject& item);
    /// Hides the selection mark and closes the panel.
    void Deselect();

    Ref<Inventory> inventory;
    std::vector<Ref<Engine::Rect>> slotPlacements;
    DynamicPool<InventoryItemSlot> itemSlotsPool;
    PanelPool generalItemInfoPanelPool;
    /// One for each class of item that has a panel of its own.
    std::vector<PanelPool> specialItemInfoPanelPools;

    /// The slot at each placement; none where it is free.
    std::vector<Ref<InventoryItemSlot>> activeItemSlots;
    Ref<InventoryItemSlot> selectedSlot;
    Ref<InventoryItemInfoPanel> activeInfoPanel;
    PanelPool* activeInfoPanelPool = nullptr;
};

}
