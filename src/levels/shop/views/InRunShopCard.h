#pragma once

#include "levels/shop/ShopGoods.h"

namespace Engine {
class Image;
class Label;
}

namespace PavroKit {
class KButton;
class UISkin;
class UISkinReceiver;
}

namespace PavroKit::Consumables {
class Consumable;
}

namespace PavroKit::KUI {
class UIElement;
}

namespace PavroKit::Roguelike {

/// One weapon or item with its price: an offer of the shop, or something that the player may sell.
class InRunShopCard final : public Component {
    ENGINE_TYPE(InRunShopCard, Component);

public:
    enum class CardOperationType { Buying = 0, Selling = 1 };

    struct Offer {
        Ref<RPG::Equipment> equipment;
        Ref<Engine::Sprite> equipmentTypeIcon;
        Ref<Consumables::Consumable> currency;
        CardOperationType cardOperationType = CardOperationType::Buying;
        int lockPrice = 0;
        int currentWaveIndex = 0;
        bool rvAvailable = false;
        bool lockAvailable = false;
    };

    void Initialize();
    /// An offer to buy starts out unlocked. The three actions are set separately.
    void Populate(const Offer& offer);
    /// `rvAvailable` hints that a video can pay for what the player cannot.
    void RefreshPrice(bool rvAvailable, int currentWaveIndex) const;
    void Clean() { displayedEquipment.Clear(); }

    void LockCard() { SetLocked(true); }
    void UnlockCard() { SetLocked(false); }
    void SetMergeIndicator(bool shown) const;

    void SetOnClickAction(Callback<> action) { clickAction = std::move(action); }
    void SetLockAction(Callback<> action) { lockAction = std::move(action); }
    void SetUnlockAction(Callback<> action) { unlockAction = std::move(action); }

    const Ref<RPG::Equipment>& DisplayedEquipment() const { return displayedEquipment.Get(); }
    const Ref<SceneObject>& CardHolder() const { return cardHolder; }
    const Ref<KUI::UIElement>& CardUIE() const { return cardUIE; }
    bool IsLocked() const { return isLocked; }

private:
    void OnCreated() override { Initialize(); }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { Clean(); }

    void SetLocked(bool locked);
    /// Greys a price out when the player cannot pay it, and tells whether they can.
    bool ShowAffordability(int amount, Engine::Label& label, SceneObject& blackFade) const;

    Ref<Engine::Label> title;
    Ref<Engine::Label> description;
    Ref<Engine::Label> price;
    Ref<Engine::Label> lockPriceText;
    Ref<Engine::Label> carryLimitText;
    Ref<Engine::Image> equipmentIcon;
    Ref<Engine::Image> equipmentTypeIcon;
    Ref<SceneObject> mergeIndicator;
    Ref<SceneObject> cardHolder;
    Ref<SceneObject> rvBlackFade;
    Ref<SceneObject> lockBlackFade;
    Ref<SceneObject> rvIcon;
    Ref<KUI::UIElement> cardUIE;
    Ref<KButton> actionBtn;
    Ref<KButton> lockBtn;
    Ref<KButton> unlockBtn;
    Color unaffordableTextColor;
    std::vector<Ref<UISkin>> skinPerRarity;

    ShownEquipment displayedEquipment;
    Callback<> clickAction;
    Callback<> lockAction;
    Callback<> unlockAction;
    Ref<UISkinReceiver> skinReceiver;
    Ref<Consumables::Consumable> currency;
    Color defaultTextColor;
    CardOperationType cardOperationType = CardOperationType::Buying;
    int lockPrice = 0;
    bool isInitialized = false;
    bool isLocked = false;
};

}
