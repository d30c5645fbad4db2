/*
 * Binds a slot to its item for as long as the slot is enabled. Hook requests the icon and
 * subscribes to quantity changes, and Unhook reverses both for the same item.
 */
#include "combat/inventory/InventoryItemSlot.h"

#include "combat/items/StorableScriptableObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/motions/controllers/InOutMotionControllers.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(InventoryItemSlot) {
    ENGINE_FIELD(iconIMG);
    ENGINE_FIELD(quantityTXT);
    ENGINE_FIELD(selectedMC);
}

void InventoryItemSlot::Initialize(Ref<StorableScriptableObject> newItem) {
    // The old item must be unhooked while the field still names it, or its icon request and
    // subscription would remain. A disabled slot just stores the item, and OnEnabled hooks it
    // later.
    if (IsActiveAndEnabled())
        Unhook();
    item = std::move(newItem);
    if (IsActiveAndEnabled())
        Hook();
}

void InventoryItemSlot::RefreshData() {
    if (item && quantityTXT)
        quantityTXT->SetText(std::to_string(item->Quantity()));
}

void InventoryItemSlot::SetSelectedState(bool selected) {
    if (selectedMC)
        selected ? selectedMC->Show() : selectedMC->Hide();
}

void InventoryItemSlot::Hook() {
    if (!item)
        return;

    // Requested even without an image to show it, because Unhook releases without asking; the two
    // must stay balanced.
    const Ref<Engine::Sprite> icon = item->RequestIcon();
    if (iconIMG)
        iconIMG->SetSprite(icon);
    RefreshData();
    item->OnQuantityChange().Add(this, &InventoryItemSlot::RefreshData);
}

void InventoryItemSlot::Unhook() {
    if (!item)
        return;

    if (iconIMG)
        iconIMG->SetSprite(nullptr);
    item->ReleaseIcon();
    item->OnQuantityChange().Remove(this);
}

}
