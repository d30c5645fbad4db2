/*
 * Shows one carried weapon or item as a tile with its icon, rarity skin and stack count, or as an
 * empty tile. Populate and ResetSlot are the two ways to change what it holds, and each undoes the
 * other's icon visibility and skin. The tile holds an icon request while it has equipment, and
 * Clean gives it up.
 */
#include "levels/shop/views/InRunShopEquipmentSlot.h"

#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "levels/shop/InRunShopScreen.h"
#include "presentation/controls/KButton.h"
#include "presentation/skins/UISkin.h"

namespace PavroKit::Roguelike {

ENGINE_DESCRIBE(InRunShopEquipmentSlot) {
    ENGINE_FIELD(icon);
    ENGINE_FIELD(stackText);
    ENGINE_FIELD(emptySkin);
    ENGINE_FIELD(skinPerRarity);
}

void InRunShopEquipmentSlot::Initialize() {
    if (std::exchange(isInitialized, true))
        return;
    myButton = GetComponent<KButton>();
    skinReceiver = GetComponent<UISkinReceiver>();
}

void InRunShopEquipmentSlot::OnEnabled() {
    if (myButton)
        myButton->onClick.Add(this, &InRunShopEquipmentSlot::OnClick);
}

void InRunShopEquipmentSlot::OnDisabled() {
    if (myButton)
        myButton->onClick.Remove(this);
}

void InRunShopEquipmentSlot::OnClick() {
    // Empty tiles ignore taps, so the popup can count on the slot having equipment.
    if (Equipment())
        InRunShopScreen::Instance()->DisplaySlotInfoPopup(this);
}

// The equipment must not be null, since its rarity picks the skin; ResetSlot is the way to empty a
// tile.
void InRunShopEquipmentSlot::Populate(Ref<RPG::Equipment> equipment, int stackAmount) {
    Initialize();
    displayedEquipment.Set(std::move(equipment));
    skinReceiver->ApplySkin(displayedEquipment.SkinAmong(skinPerRarity));
    if (icon) {
        // ResetSlot may have hidden the icon.
        icon->Owner()->SetActive(true);
        icon->SetSprite(displayedEquipment.Icon());
    }
    SetStacks(stackAmount);
}

void InRunShopEquipmentSlot::SetStacks(int value) {
    stacksCount = value;
    // A single item shows no number: 1 gives an empty label and 3 gives "3", while Stacks still
    // returns the real count.
    stackText->SetText(value > 1 ? std::to_string(value) : "");
}

void InRunShopEquipmentSlot::ResetSlot() {
    Initialize();
    Clean();
    if (icon)
        icon->Owner()->SetActive(false);
    SetStacks(0);
    skinReceiver->ApplySkin(emptySkin);
}

}
