/*
 * Fills the panel of a clicked item with its name, icon and description, and for equipment adds a
 * button that hands the piece over to the character. The opener passes the inventory through
 * Initialize and the item through SetData, and the button needs both.
 */
#include "combat/inventory/InventoryItemInfoPanels.h"

#include "combat/equipment/CharacterEquipment.h"
#include "combat/inventory/Inventory.h"
#include "engine/graphics/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/controls/KButton.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(InventoryItemInfoPanel) {}

ENGINE_DESCRIBE(InventoryGeneralItemInfoPanel) {
    ENGINE_FIELD(titleTXT);
    ENGINE_FIELD(iconIMG);
    ENGINE_FIELD(descriptionTXT);
}

void InventoryGeneralItemInfoPanel::SetData(const Ref<StorableScriptableObject>& item) {
    if (titleTXT)
        titleTXT->SetText(item->Name());
    // The clicked slot requests the icon and releases it again, so the panel makes no request of
    // its own.
    if (iconIMG)
        iconIMG->SetSprite(item->GetIconIfLoaded());
    if (descriptionTXT)
        descriptionTXT->SetText(item->Description());
}

ENGINE_DESCRIBE(InventoryEquipmentItemInfoPanel) {
    ENGINE_FIELD(equipBTN);
}

const Engine::Type* InventoryEquipmentItemInfoPanel::ItemType() const {
    return &Engine::TypeOf<Equipment>();
}

void InventoryEquipmentItemInfoPanel::SetData(const Ref<StorableScriptableObject>& item) {
    Base::SetData(item);
    equipment = item.As<Equipment>();
}

void InventoryEquipmentItemInfoPanel::OnCreated() {
    if (equipBTN)
        equipBTN->onClick.Add(this, &InventoryEquipmentItemInfoPanel::Equip);
}

void InventoryEquipmentItemInfoPanel::Equip() {
    // The piece leaves the inventory only after the holder has accepted it, so a refused one
    // stays. The removal raises OnItemRemoved, upon which InventoryUI releases the slot and closes
    // this panel if that slot is selected.
    if (inventory && inventory->EquipmentsHolder() && inventory->EquipmentsHolder()->Equip(equipment, -1, true))
        inventory->RemoveItem(equipment);
}

}
