#pragma once

#include "levels/shop/ShopGoods.h"

namespace Engine {
class Image;
class Label;
}

namespace PavroKit {
class KButton;
class UISkinReceiver;
}

namespace PavroKit::Roguelike {

/// A small tile for one carried weapon or item. With a button on its object, a tap opens the shop's info popup.
class InRunShopEquipmentSlot final : public Component {
    ENGINE_TYPE(InRunShopEquipmentSlot, Component);

public:
    void Initialize();
    void Populate(Ref<RPG::Equipment> equipment, int stackAmount = 1);
    void SetStacks(int value);
    /// Shows an empty slot.
    void ResetSlot();
    void Clean() { displayedEquipment.Clear(); }

    const Ref<RPG::Equipment>& Equipment() const { return displayedEquipment.Get(); }
    int Stacks() const { return stacksCount; }

private:
    void OnCreated() override { Initialize(); }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { Clean(); }

    void OnClick();

    Ref<Engine::Image> icon;
    Ref<Engine::Label> stackText;
    Ref<UISkin> emptySkin;
    std::vector<Ref<UISkin>> skinPerRarity;

    ShownEquipment displayedEquipment;
    int stacksCount = 0;
    Ref<KButton> myButton;
    Ref<UISkinReceiver> skinReceiver;
    bool isInitialized = false;
};

using ShopSlot = Ref<InRunShopEquipmentSlot>;

}
