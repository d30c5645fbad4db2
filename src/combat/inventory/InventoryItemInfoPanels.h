#pragma once

#include "core/Core.h"

namespace Engine {
class Image;
class Label;
}

namespace PavroKit {
class KButton;
}

namespace PavroKit::RPG {

class Equipment;
class Inventory;
class StorableScriptableObject;

/// The base of the panels that an `InventoryUI` opens for the clicked item.
class InventoryItemInfoPanel : public Component {
    ENGINE_TYPE(InventoryItemInfoPanel, Component);

public:
    void Initialize(Ref<Inventory> itemsInventory) { inventory = std::move(itemsInventory); }

    /// The exact class of the items that it serves; none for the general panel.
    virtual const Engine::Type* ItemType() const = 0;
    virtual void SetData(const Ref<StorableScriptableObject>& item) = 0;

protected:
    Ref<Inventory> inventory;
};

/// Shows any item's name, icon and description.
class InventoryGeneralItemInfoPanel : public InventoryItemInfoPanel {
    ENGINE_TYPE(InventoryGeneralItemInfoPanel, InventoryItemInfoPanel);

public:
    const Engine::Type* ItemType() const override { return nullptr; }
    void SetData(const Ref<StorableScriptableObject>& item) override;

private:
    Ref<Engine::Label> titleTXT;
    Ref<Engine::Image> iconIMG;
    Ref<Engine::Label> descriptionTXT;
};

/// Also has a button that moves the piece from the inventory onto the character.
class InventoryEquipmentItemInfoPanel final : public InventoryGeneralItemInfoPanel {
    ENGINE_TYPE(InventoryEquipmentItemInfoPanel, InventoryGeneralItemInfoPanel);

public:
    const Engine::Type* ItemType() const override;
    void SetData(const Ref<StorableScriptableObject>& item) override;

protected:
    void OnCreated() override;

private:
    void Equip();

    Ref<KButton> equipBTN;

    Ref<Equipment> equipment;
};

}
