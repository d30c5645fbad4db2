#pragma once

#include "levels/shop/views/InRunShopEquipmentSlot.h"

namespace Engine {
class Animator;
}

namespace PavroKit::Consumables {
class Consumable;
}

namespace PavroKit::KUI {
class UIElementsGroup;
}

namespace PavroKit::Roguelike {

class InRunShopCard;

/// Shows a carried weapon or item as a card, and offers to sell it.
class InRunShopItemInfoPopup final : public Component {
    ENGINE_TYPE(InRunShopItemInfoPopup, Component);

public:
    void ShowPopup(const ShopSlot& slot, Ref<Engine::Sprite> equipmentTypeIcon, Callback<> onSellClick,
                   const Ref<Consumables::Consumable>& currency, int currentWaveIndex, int stacksCount);
    /// Sells once for each showing, however often it is tapped while the popup fades out.
    void SellItem();
    void HidePopup();
    void Clean();

    const Ref<RPG::Equipment>& DisplayedEquipment() const;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Ref<InRunShopCard> card;
    Ref<Engine::Label> sellPrice;
    Ref<KUI::UIElementsGroup> popupUIEG;
    Ref<KButton> sellButton;
    Ref<KButton> hidePopupButton;
    Ref<Engine::Label> stacksCountText;

    Callback<> onClick;
};

/// A row of the popup below: one carried weapon, to sell or to merge.
class InRunShopWeaponsFullSlot final : public Component {
    ENGINE_TYPE(InRunShopWeaponsFullSlot, Component);

public:
    void Populate(ShopSlot equipmentSlot, Callback<ShopSlot> onClicked, bool isMergable, std::string_view currencyID,
                  int currentWaveIndex);
    void InvokeSlotAction() { onClick(displayedEquipmentSlot); }
    void Clean() { slot->Clean(); }

    const Ref<RPG::Equipment>& DisplayedEquipment() const { return slot->Equipment(); }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    ShopSlot slot;
    Ref<Engine::Label> weaponName;
    Ref<KButton> sellButton;
    Ref<KButton> mergeButton;
    Ref<Engine::Label> sellingPriceText;

    /// The screen's slot that the row stands for.
    ShopSlot displayedEquipmentSlot;
    Callback<ShopSlot> onClick;
};

/// Asks a player who buys a weapon with full hands to make room, by selling one or by merging a pair.
class InRunShopWeaponsSlotsFullPopup final : public Component {
    ENGINE_TYPE(InRunShopWeaponsSlotsFullPopup, Component);

public:
    /// The action gets the chosen slot and whether it is to be sold. It runs at most once for each showing.
    void ShowPopup(std::span<const ShopSlot> sellableWeaponsList, std::vector<ShopSlot> mergableWeaponsList,
                   Callback<ShopSlot, bool> onSellOrMergeAction, std::string_view currencyID, int currentWaveIndex);
    void HidePopup();
    void OnWeaponSold(ShopSlot slot) { Choose(std::move(slot), true); }
    void OnWeaponMerged(ShopSlot slot) { Choose(std::move(slot), false); }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    void Choose(ShopSlot slot, bool sold);

    Ref<KUI::UIElementsGroup> popupUIEG;
    Ref<Engine::Label> titleText;
    std::vector<Ref<InRunShopWeaponsFullSlot>> sellableWeaponsSlots;
    std::vector<Ref<InRunShopWeaponsFullSlot>> mergableWeaponsSlots;
    Ref<SceneObject> mergableWeaponsHolder;
    std::vector<Ref<KButton>> hidePopupButtons;
    std::vector<Ref<Engine::Sprite>> slotBGRarity;

    Callback<ShopSlot, bool> action;
};

/// Plays two equal weapons becoming one of the next rarity.
class InRunShopMergePopup final : public Component {
    ENGINE_TYPE(InRunShopMergePopup, Component);

public:
    /// It stays open when `onDone` starts another merge.
    void MergeWeapons(const Ref<RPG::Equipment>& weapon, const Ref<RPG::Equipment>& result, Callback<> onDone = {});

private:
    Routine AwaitAnimation();

    Ref<KUI::UIElementsGroup> mergeUIEG;
    ShopSlot slot1;
    ShopSlot slot2;
    ShopSlot resultSlot;
    Ref<Engine::Animator> animator;
    /// In real seconds.
    float animationDuration = 0;

    Callback<> onMergeAnimationDone;
    bool newMergeOrder = false;
};

}
