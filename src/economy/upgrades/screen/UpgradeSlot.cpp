/*
 * Shows one upgrade step, tinted by whether it is bought, and passes clicks on its button to the
 * callback given to Populate. It shares ownership of the module, whose icon is loaded in Populate
 * and released through ForgetModule.
 */
#include "economy/upgrades/screen/UpgradeSlot.h"

#include "engine/ui/Image.h"
#include "presentation/controls/KButton.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(UpgradeSlot) {
    ENGINE_FIELD(icon);
    ENGINE_FIELD(bgs);
    ENGINE_FIELD(bgsUnlockedColor);
    ENGINE_FIELD(bgsLockedColor);
    ENGINE_FIELD(iconUnlockedColor);
    ENGINE_FIELD(iconLockedColor);
    ENGINE_FIELD(highlight);
    ENGINE_FIELD(alertMotionController);
}

void UpgradeSlot::OnEnabled() {
    // The lambda reads `onClick` when the click comes, so a later Populate can replace the
    // callback without subscribing again.
    GetComponent<KButton>()->onClick.Add(this, [this] { onClick(); });
}

void UpgradeSlot::OnDisabled() {
    // A button that is being destroyed is no longer found.
    if (const auto myButton = GetComponent<KButton>())
        myButton->onClick.Remove(this);
}

void UpgradeSlot::Populate(std::shared_ptr<RPG::UpgradeModule> module, bool isUnlocked, bool target,
                           Callback<> onClicked) {
    onClick = std::move(onClicked);
    // Must come before the new module is stored, or the old module's icon would never be released.
    ForgetModule();
    upgradeModule = std::move(module);
    icon->SetSprite(upgradeModule->LoadIcon());
    ChangeUnlockdState(isUnlocked);
    ChangeTargetSlotState(target);
}

void UpgradeSlot::ChangeUnlockdState(bool isUnlocked, bool) {
    icon->SetColor(isUnlocked ? iconUnlockedColor : iconLockedColor);
    for (const auto& bg : bgs)
        bg->SetColor(isUnlocked ? bgsUnlockedColor : bgsLockedColor);
}

void UpgradeSlot::ChangeAlertState(bool show) {
    if (show)
        alertMotionController->Show();
    else
        alertMotionController->Hide();
}

Ref<Engine::Rect> UpgradeSlot::RT() const {
    return Engine::Rect::Of(Owner());
}

void UpgradeSlot::ForgetModule() {
    // The member is emptied first, so a second call, or one on a slot that was never populated,
    // does nothing.
    if (const auto module = std::exchange(upgradeModule, nullptr))
        module->ReleaseIcon();
}

}
