/*
 * A clickable view of one item. Its owner hands over the item, listens for clicks and switches the
 * selection mark, while enabling and disabling decide when the slot holds the item's icon and
 * quantity subscription. The item may be null, and then there is nothing to hold.
 */
#pragma once

#include "core/Core.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"

namespace Engine {
class Image;
class Label;
}

namespace PavroKit::MotionFactory {
class InOutMotionController;
}

namespace PavroKit::RPG {

class StorableScriptableObject;

/// Shows one held item's icon and quantity, and follows that quantity while it is enabled.
class InventoryItemSlot final : public Component, public Engine::PointerClickHandler {
    ENGINE_TYPE(InventoryItemSlot, Component);

public:
    void Initialize(Ref<StorableScriptableObject> newItem);
    void RefreshData();
    void SetSelectedState(bool selected);

    const Ref<StorableScriptableObject>& Item() const { return item; }
    Ref<Engine::Rect> MyRT() const { return Engine::Rect::Of(Owner()); }

    // Passes the slot itself, so one handler can serve many slots.
    void OnPointerClick(const Engine::PointerEvent&) override { OnClick.Raise(this); }

    Event<Ref<InventoryItemSlot>> OnClick;

protected:
    void OnEnabled() override { Hook(); }
    void OnDisabled() override { Unhook(); }

private:
    // Calls to Hook and Unhook must alternate for one item, as each request for an icon needs its
    // release.
    void Hook();
    void Unhook();

    Ref<Engine::Image> iconIMG;
    Ref<Engine::Label> quantityTXT;
    /// The selection mark.
    Ref<MotionFactory::InOutMotionController> selectedMC;

    Ref<StorableScriptableObject> item;
};

}
