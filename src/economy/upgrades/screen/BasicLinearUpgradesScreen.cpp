/*
 * Builds one slot per step of the main upgrade path and sells the steps in order through a single
 * purchase bubble. The shared cursor is `targetMainUpgradeIndex`: slots below it are bought, the
 * slot at it is for sale, and once it equals the slot count nothing is left to sell. OnCreated
 * builds the track once, and OnEnabled only puts it back in its resting state. Purchase pays,
 * applies the step and advances the cursor, then leaves Transition to animate the fill, settle the
 * screen and scroll to the next slot. CheckPurchasable keeps the alert in line with the currency,
 * on each change of its value and after each purchase.
 */
#include "economy/upgrades/screen/BasicLinearUpgradesScreen.h"

#include "audio/players/SFXPlayer.h"
#include "core/utilities/ScrollRectExtentions.h"
#include "economy/consumables/ConsumableMerchant.h"
#include "economy/upgrades/LinearUpgrades.h"
#include "engine/input/Input.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElementsGroup.h"
#include "presentation/motions/Interval.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"
#include "presentation/services/FleetingMessages.h"
#include "presentation/services/InfoBubble.h"

namespace PavroKit {

using Consumables::ConsumableMerchant;
using RPG::UpgradeSlot;

namespace {

constexpr float autoScrollSeconds = 0.5f;

void SetHeight(Engine::Rect& rect, float height) {
    rect.SetSize(Engine::Axis::Vertical, height);
}

void SetY(Engine::Rect& rect, float y) {
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

}

ENGINE_DESCRIBE(BasicLinearUpgradesScreen) {
    ENGINE_FIELD(myUIEG);
    ENGINE_FIELD(scrollRect);
    ENGINE_FIELD(content);
    ENGINE_FIELD(activeBG);
    ENGINE_FIELD(inactiveBG);
    ENGINE_FIELD(separator);
    ENGINE_FIELD(mainUpgradesBarBG);
    ENGINE_FIELD(mainUpgradesBar);
    ENGINE_FIELD(mainSlotsPool);
    ENGINE_FIELD(mainPurchaseBubbleMotionController);
    ENGINE_FIELD(mainPurchaseBubble);
    ENGINE_FIELD(mainPurchaseBubbleTitle);
    ENGINE_FIELD(mainPurchaseBubbleDescrption);
    ENGINE_FIELD(mainPurchaseBubblePrice);
    ENGINE_FIELD(mainPurchaseBubbleButton);
    ENGINE_FIELD(mainSlotStartPosition);
    ENGINE_FIELD(stepLength);
    ENGINE_FIELD(mainUpgradeAnimationDuration);
    ENGINE_FIELD(mainUpgradeAnimationEasing);
    ENGINE_FIELD(upgradeAudio);
    ENGINE_FIELD(onAlertStateChange);
}

void BasicLinearUpgradesScreen::OnCreated() {
    mainSlotsPool.Initialize();
    mainUpgradePath = RPG::LinearUpgrades::MainUpgradePath();
    if (!mainUpgradePath)
        return Engine::Log::Error("The upgrades screen needs enabled upgrade settings with a main path.", this);

    // OnDisabled leaves this subscription in place, so the alert follows the balance while the
    // screen is closed too.
    mainUpgradePath->CostCurrency()->OnValueChange().Add(this, &BasicLinearUpgradesScreen::CheckPurchasable);
    // Must be set before SpawnSlots, which marks slots as bought or target by comparing their
    // index with it. The steps after it depend on each other as well: LayOutTrack counts the
    // spawned slots, and Settle subtracts from the content height that LayOutTrack sets.
    targetMainUpgradeIndex = mainUpgradePath->AppliedUpgradesCount();
    SpawnSlots();
    LayOutTrack();
    mainPurchaseBubble->Owner()->SetAsLastSibling();
    Settle();
    CheckPurchasable();
}

void BasicLinearUpgradesScreen::OnEnabled() {
    if (!mainUpgradePath)
        return;

    mainPurchaseBubbleButton->onClick.Add(this, &BasicLinearUpgradesScreen::Purchase);
    myUIEG->OnShow.Add(this, &BasicLinearUpgradesScreen::OnShown);
    // Closing the screen may have cut a transition short, and left the bubble offering the step before.
    Settle();
}

void BasicLinearUpgradesScreen::OnDisabled() {
    mainPurchaseBubbleButton->onClick.Remove(this);
    myUIEG->OnShow.Remove(this);
}

// With five slots the valid indices are 0 to 4, so an index of 5, after the last purchase, gives
// null.
Ref<UpgradeSlot> BasicLinearUpgradesScreen::TargetSlot() const {
    const bool exists = targetMainUpgradeIndex >= 0 && targetMainUpgradeIndex < std::ssize(spawnedMainUpgradeSlots);
    return exists ? spawnedMainUpgradeSlots[targetMainUpgradeIndex] : nullptr;
}

// Callers make sure first that TargetSlot exists, since past the last step there is no cost to ask
// for.
float BasicLinearUpgradesScreen::TargetCost() const {
    return mainUpgradePath->GetUpgradeCost(targetMainUpgradeIndex);
}

std::string BasicLinearUpgradesScreen::CurrencySprite() const {
    return fmt::format("<sprite=\"{}\", index=0>", mainUpgradePath->CostCurrency()->ID());
}

void BasicLinearUpgradesScreen::SpawnSlots() {
    const auto& steps = mainUpgradePath->Upgrades();
    for (int i = 0; i < std::ssize(steps); ++i) {
        const Ref<UpgradeSlot> slot = mainSlotsPool.RequestUnit(nullptr, false);
        // The callback captures the slot by value, because the loop's variable is gone by the time
        // of a click.
        slot->Populate(steps[i], i < targetMainUpgradeIndex, i == targetMainUpgradeIndex,
                       {this, [this, slot] { OnSlotClicked(slot); }});
        // With the default start of 480 and step of 350, the slot at index 2 sits at 480 + 700 =
        // 1180.
        slot->RT()->SetAnchoredPosition(Vec2(mainSlotStartPosition) + Vec2(0, stepLength * i));
        // Activated last, when it already has its module, callback and position.
        slot->Owner()->SetActive(true);
        spawnedMainUpgradeSlots.push_back(slot);
    }
}

// N slots have N - 1 gaps between them. Five slots give a bar of 4 * 350 = 1400 and a content
// height of 2 * 480 + 1400 = 2360, which leaves the same 480 above the last slot as below the
// first.
void BasicLinearUpgradesScreen::LayOutTrack() {
    const float barLength = stepLength * (std::ssize(spawnedMainUpgradeSlots) - 1);
    SetHeight(*content, 2 * mainSlotStartPosition.y + barLength);
    SetHeight(*mainUpgradesBarBG, barLength);
    mainUpgradesBarBG->SetAnchoredPosition(Vec2(mainSlotStartPosition));
    mainUpgradesBar->SetAnchoredPosition(Vec2(mainSlotStartPosition));
}

// With three steps bought the last one has index 2, so the background reaches 480 + 700 = 1180 and
// the bar is 700 long. With none bought the index is -1: the background stops at 130, one step
// below the first slot, while the bar is held at 0 because its length can't be negative.
BasicLinearUpgradesScreen::Fill BasicLinearUpgradesScreen::BoughtFill() const {
    const int lastBought = targetMainUpgradeIndex - 1;
    return {mainSlotStartPosition.y + stepLength * lastBought, stepLength * std::max(lastBought, 0)};
}

// The inactive background and the separator start where the active background ends, so the two
// backgrounds together cover the content's height whatever the fill.
void BasicLinearUpgradesScreen::SetFill(Fill fill) {
    SetHeight(*activeBG, fill.backgroundHeight);
    SetHeight(*inactiveBG, content->Height() - fill.backgroundHeight);
    SetY(*inactiveBG, fill.backgroundHeight);
    SetY(*separator, fill.backgroundHeight);
    SetHeight(*mainUpgradesBar, fill.barHeight);
}

// Can be repeated without harm. It only turns the target's highlight on; Purchase turns off that
// of the slot just bought.
void BasicLinearUpgradesScreen::Settle() {
    SetFill(BoughtFill());
    PlaceBubble();
    if (const auto slot = TargetSlot())
        slot->ChangeTargetSlotState(true);
}

void BasicLinearUpgradesScreen::PlaceBubble() {
    const auto slot = TargetSlot();
    if (slot) {
        mainPurchaseBubbleTitle->SetText(slot->UpgradeModule()->DisplayName());
        mainPurchaseBubbleDescrption->SetText(slot->UpgradeModule()->Description());
        mainPurchaseBubblePrice->SetText(fmt::format("{} {}", CurrencySprite(), Engine::Format::Float(TargetCost())));
        // Raised by half the slot's height from the slot's own anchored position.
        mainPurchaseBubble->SetAnchoredPosition(slot->RT()->AnchoredPosition() + Vec2(0, slot->RT()->Height() / 2));
    }
    // With every step bought, the whole bubble object is switched off, whatever its motion
    // controller last did.
    mainPurchaseBubble->Owner()->SetActive(static_cast<bool>(slot));
}

void BasicLinearUpgradesScreen::SetBubbleShown(bool shown, bool instant) {
    mainPurchaseBubbleShown = shown;
    if (shown)
        mainPurchaseBubbleMotionController->Show(instant);
    else
        mainPurchaseBubbleMotionController->Hide(instant);
}

void BasicLinearUpgradesScreen::CheckPurchasable() {
    const auto slot = TargetSlot();
    // Raised again even if the state is already Upgrade: after a purchase the target is another
    // slot, and only a new call to SetAlertState lights the alert on it.
    if (slot && ConsumableMerchant::IsAffordable(mainUpgradePath->CostCurrency(), TargetCost(), false))
        SetAlertState(UIAlertState::Upgrade);
    else if (currentAlertState != UIAlertState::None)
        SetAlertState(UIAlertState::None);
}

void BasicLinearUpgradesScreen::SetAlertState(UIAlertState state) {
    // Stored before the event goes out, so a listener that asks for CurrentAlertState gets the new
    // state.
    currentAlertState = state;
    onAlertStateChange.Raise(state);
    if (const auto slot = TargetSlot())
        slot->ChangeAlertState(state == UIAlertState::Upgrade);
}

void BasicLinearUpgradesScreen::Purchase() {
    const auto slot = TargetSlot();
    // The turn is checked before paying, because the step may have been bought elsewhere since the slots were built.
    if (!slot || !mainUpgradePath->RequireInTurn(targetMainUpgradeIndex))
        return;

    const auto& currency = mainUpgradePath->CostCurrency();
    // A refused payment ends here, with the step, the cursor and the slot unchanged.
    if (!ConsumableMerchant::Consume(currency, TargetCost(), nullptr, false))
        return FleetingMessages::Show(
            fmt::format("You don't have enough {}{}", CurrencySprite(), currency->DisplayName()));

    mainUpgradePath->ApplyUpgrade(targetMainUpgradeIndex);
    slot->ChangeUnlockdState(true);
    // The bought slot is cleared by hand while it is still known as the target; after the
    // increment below, Settle and SetAlertState reach only the next one.
    slot->ChangeTargetSlotState(false);
    slot->ChangeAlertState(false);
    if (!upgradeAudio.Clips.empty())
        SFXPlayer::Play(upgradeAudio);

    ++targetMainUpgradeIndex;
    // Two transitions would both write the fill. Stopping the old one lets the player buy again
    // before the growth has finished.
    transition.Stop();
    CheckPurchasable();
    transition = StartRoutine(Transition());
}

Routine BasicLinearUpgradesScreen::Transition() {
    mainPurchaseBubbleMotionController->Hide();
    // Read from the rectangles rather than computed, so a transition that replaces a stopped one
    // goes on from the heights reached. Buying the third step normally grows the bar from 350 to
    // 700 and the background from 830 to 1180.
    const Fill from{activeBG->Height(), mainUpgradesBar->Height()};
    const Fill to = BoughtFill();
    for (const Interval growth(mainUpgradeAnimationDuration); growth.IsRunning(); co_await Engine::NextFrame()) {
        const float eased = MotionFormulas::GetEaseFloat(growth.Progress(), mainUpgradeAnimationEasing);
        SetFill({Math::LerpUnclamped(from.backgroundHeight, to.backgroundHeight, eased),
                 Math::LerpUnclamped(from.barHeight, to.barHeight, eased)});
    }

    // Also sets the exact final fill, which the last frame of the loop may have missed.
    Settle();
    if (const auto slot = TargetSlot()) {
        SetBubbleShown(true);
        autoScroll.Stop();
        autoScroll = StartRoutine(ScrollTo(slot->Owner()));
    }
}

// Takes the slot by value, since the routine outlives the call that starts it.
Routine BasicLinearUpgradesScreen::ScrollTo(Ref<SceneObject> slot) {
    const Vec3 from = content->Owner()->Position();
    const Vec3 to = ScrollRectExtentions::GetContentPositionToCenterElement(*scrollRect, *slot);
    // A held pointer ends the scroll where it is, without the jump to the end, so that it doesn't
    // fight the player's drag.
    for (const Interval scroll(autoScrollSeconds); !Engine::Input::IsPointerHeld(); co_await Engine::NextFrame()) {
        if (!scroll.IsRunning())
            co_return content->Owner()->SetPosition(to);
        content->Owner()->SetPosition(Math::Lerp(from, to, MotionFormulas::EaseOut(scroll.Progress(), 2)));
    }
}

// Opens at the target with the bubble closed, both without animation. Once everything is bought
// the scroll position is left alone.
void BasicLinearUpgradesScreen::OnShown() {
    if (const auto slot = TargetSlot())
        ScrollRectExtentions::GoToElement(*scrollRect, *slot->Owner());
    if (mainPurchaseBubbleShown)
        SetBubbleShown(false, true);
}

// The target toggles the purchase bubble. Any other slot, bought or still locked, closes it and
// shows its description instead, so the two bubbles don't compete.
void BasicLinearUpgradesScreen::OnSlotClicked(const Ref<UpgradeSlot>& slot) {
    if (slot == TargetSlot())
        return SetBubbleShown(!mainPurchaseBubbleShown);

    if (mainPurchaseBubbleShown)
        SetBubbleShown(false);
    const auto& step = slot->UpgradeModule();
    InfoBubbleHandler::Show(slot->RT(), Side::Top, step->Description(), step->DisplayName());
}

}
