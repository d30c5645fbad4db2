/*
 * Fills one reward slot: `Populate` hands the item to the skin for drawing and keeps its name and
 * description, which `ShowInfo` later passes to the bubble. The button's listener is added on
 * enable and removed on disable, so the two calls must stay a matching pair.
 */
#include "economy/slots/ItemSlot.h"

#include "combat/items/Equipment.h"
#include "economy/consumables/Consumable.h"
#include "economy/slots/ItemSlotSkin.h"
#include "engine/ui/Rect.h"
#include "presentation/controls/KButton.h"
#include "presentation/services/InfoBubble.h"

namespace PavroKit {

ENGINE_DESCRIBE(ItemSlot) {
    ENGINE_FIELD(skin);
    ENGINE_FIELD(infoBtn);
    ENGINE_FIELD(infoIcon);
    ENGINE_FIELD(testItem);
    ENGINE_METHOD(ShowInfo);
    type.Method("Apply Test Item", [](ItemSlot& self) { self.Populate(self.testItem); });
    type.Method("Apply Test Item Unavailable", [](ItemSlot& self) { self.Populate(self.testItem, -1, false); });
}

void ItemSlot::Populate(const Ref<DataAsset>& item, int quantityOverride, bool isAvailable) {
    skin->Populate(item, quantityOverride, isAvailable);

    // Consumables are tried first and show the info icon; another identifiable asset shows it
    // unless it is equipment. An item that is neither leaves the stored texts as they were.
    if (const auto consumable = item.As<Consumables::Consumable>())
        SetInfo(consumable->DisplayName(), consumable->Description(), true);
    else if (const auto asset = item.As<IdentifiableScriptableObject>())
        SetInfo(asset->DisplayName(), asset->Description(), !asset.As<RPG::Equipment>());
}

void ItemSlot::ShowInfo() {
    InfoBubbleHandler::Show(GetComponent<Engine::Rect>(), Side::Top, targetDescription, targetName);
}

void ItemSlot::OnEnabled() {
    if (infoBtn)
        infoBtn->onClick.Add(this, &ItemSlot::ShowInfo);
}

void ItemSlot::OnDisabled() {
    if (infoBtn)
        infoBtn->onClick.Remove(this, &ItemSlot::ShowInfo);
}

void ItemSlot::SetInfo(const std::string& name, const std::string& description, bool showIcon) {
    targetName = name;
    targetDescription = description;
    if (infoIcon)
        infoIcon->SetActive(showIcon);
    // With an empty description the bubble has nothing to tell, so the button's whole object is
    // hidden.
    if (infoBtn)
        infoBtn->Owner()->SetActive(!description.empty());
}

}
