#pragma once

#include "audio/players/SFXClip.h"
#include "core/easing/Easing.h"
#include "core/pools/DynamicPool.h"
#include "economy/upgrades/screen/UpgradeSlot.h"
#include "presentation/services/IUIAlertContainer.h"

namespace Engine {
class Label;
class ScrollView;
}

namespace PavroKit {

class KButton;

namespace KUI {
class UIElementsGroup;
}

namespace RPG {
class MainLinearUpgradePath;
}

/// The main upgrade path as a track that grows upwards, with a bubble that sells the next step, its target. It alerts
/// while the player can afford that. The slots and the track's rectangles are anchored to the content's bottom.
class BasicLinearUpgradesScreen final : public Component, public IUIAlertContainer {
    ENGINE_TYPE(BasicLinearUpgradesScreen, Component);

public:
    UIAlertState CurrentAlertState() const override { return currentAlertState; }
    Event<UIAlertState>& OnAlertStateChange() override { return onAlertStateChange; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// How far up the bought part of the track reaches.
    struct Fill {
        float backgroundHeight;
        float barHeight;
    };

    /// None once every step is bought.
    Ref<RPG::UpgradeSlot> TargetSlot() const;
    float TargetCost() const;
    std::string CurrencySprite() const;

    void SpawnSlots();
    void LayOutTrack();
    Fill BoughtFill() const;
    void SetFill(Fill fill);
    /// Puts the fill, the bubble and the highlight where they belong between purchases.
    void Settle();
    void PlaceBubble();
    void SetBubbleShown(bool shown, bool instant = false);

    void CheckPurchasable();
    void SetAlertState(UIAlertState state);
    void Purchase();
    Routine Transition();
    Routine ScrollTo(Ref<SceneObject> slot);

    void OnShown();
    void OnSlotClicked(const Ref<RPG::UpgradeSlot>& slot);

    Ref<KUI::UIElementsGroup> myUIEG;
    Ref<Engine::ScrollView> scrollRect;
    Ref<Engine::Rect> content;
    Ref<Engine::Rect> activeBG;
    Ref<Engine::Rect> inactiveBG;
    Ref<Engine::Rect> separator;
    Ref<Engine::Rect> mainUpgradesBarBG;
    Ref<Engine::Rect> mainUpgradesBar;
    DynamicPool<RPG::UpgradeSlot> mainSlotsPool;

    Ref<MotionFactory::VisibilityMotionController> mainPurchaseBubbleMotionController;
    Ref<Engine::Rect> mainPurchaseBubble;
    Ref<Engine::Label> mainPurchaseBubbleTitle;
    Ref<Engine::Label> mainPurchaseBubbleDescrption;
    Ref<Engine::Label> mainPurchaseBubblePrice;
    Ref<KButton> mainPurchaseBubbleButton;

    Vec3 mainSlotStartPosition{270, 480, 0};
    float stepLength = 350;
    float mainUpgradeAnimationDuration = 1;
    EasingType mainUpgradeAnimationEasing{MotionType::EaseOut};
    SFXClips upgradeAudio;
    Event<UIAlertState> onAlertStateChange;

    Ref<RPG::MainLinearUpgradePath> mainUpgradePath;
    std::vector<Ref<RPG::UpgradeSlot>> spawnedMainUpgradeSlots;
    int targetMainUpgradeIndex = 0;
    bool mainPurchaseBubbleShown = false;
    UIAlertState currentAlertState = UIAlertState::None;
    RoutineHandle transition;
    RoutineHandle autoScroll;
};

}
