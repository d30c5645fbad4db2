#pragma once

#include "economy/upgrades/UpgradeModule.h"

namespace Engine {
class Image;
class Rect;
}

namespace PavroKit::MotionFactory {
class VisibilityMotionController;
}

namespace PavroKit::RPG {

/// One step on the track of the upgrades screen. Its object needs a `KButton`.
class UpgradeSlot final : public Component {
    ENGINE_TYPE(UpgradeSlot, Component);

public:
    /// Holds the module's icon until it gets another module or is destroyed.
    void Populate(std::shared_ptr<RPG::UpgradeModule> module, bool isUnlocked, bool target, Callback<> onClicked);

    /// Always at once, whatever the second flag says.
    void ChangeUnlockdState(bool isUnlocked, bool instant = false);
    void ChangeTargetSlotState(bool isTarget) { highlight->SetActive(isTarget); }
    void ChangeAlertState(bool show);

    Ref<Engine::Rect> RT() const;
    const std::shared_ptr<RPG::UpgradeModule>& UpgradeModule() const { return upgradeModule; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { ForgetModule(); }

private:
    void ForgetModule();

    Ref<Engine::Image> icon;
    std::vector<Ref<Engine::Image>> bgs;
    Color bgsUnlockedColor;
    Color bgsLockedColor;
    Color iconUnlockedColor;
    Color iconLockedColor;
    /// Shown on the next step to buy.
    Ref<SceneObject> highlight;
    Ref<MotionFactory::VisibilityMotionController> alertMotionController;

    std::shared_ptr<RPG::UpgradeModule> upgradeModule;
    Callback<> onClick;
};

}
