/*
 * Runs a reward wheel whose result is settled before the disc moves. A button press goes through
 * Turn and TurnAsync to Spin, which picks the slot, has StartSpin record the prize in the store,
 * lets RotateTo bring the disc to that slot and has Grant pay. The stored slot and amount link
 * these steps across launches: StartSpin writes them, Credit deletes them, and OwedReward finds
 * what is left of a turn that was cut short. While `isTurning` is set, the idle rotation and the
 * updates of the buttons are suspended.
 */
#include "economy/wheel/SpinningWheel.h"

#include "ads/facade/WatchRewardedVideo.h"
#include "core/influences/TimeScaler.h"
#include "economy/rewards/ItemRewarder.h"
#include "engine/storage/Store.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElementsGroup.h"
#include "presentation/motions/Interval.h"

namespace PavroKit::MetaGame {

using Consumables::ConsumableChange;
using Consumables::ItemRewarder;
using Engine::Store;

namespace {

// Show takes control of the time scale under this id, and Hide and OnDestroyed must release it
// under the same one.
constexpr const char* timeControllerId = "spinningWheel";
constexpr const char* adPlacement = "spinningWheel";

}

ENGINE_DESCRIBE(SpinningWheelSlot) {
    ENGINE_FIELD(iconIMG);
    ENGINE_FIELD(amountTXT);
    ENGINE_FIELD(useCompactNumberString);
}

void SpinningWheelSlot::SetData(const Ref<Engine::Sprite>& icon, int amount) {
    iconIMG->SetSprite(icon);
    amountTXT->SetText(useCompactNumberString ? Engine::Format::Number(amount, "N0") : std::to_string(amount));
}

ENGINE_DESCRIBE(SpinningWheel) {
    ENGINE_FIELD(wheelId);
    ENGINE_FIELD(rewardsGroup);
    ENGINE_FIELD(controller);
    ENGINE_FIELD(rewardEquation);
    ENGINE_FIELD(freeSpins);
    ENGINE_FIELD(rvSpins);
    ENGINE_FIELD(slotsStartRotation);
    ENGINE_FIELD(slotsAssignClockwise);
    ENGINE_FIELD(fullRotations);
    ENGINE_FIELD(rotationDuration);
    ENGINE_FIELD(rotationEasingType);
    ENGINE_FIELD(idleAutoRotateSpeed);
    ENGINE_FIELD(buttonsHolderUIE);
    ENGINE_FIELD(freeSpinBtn);
    ENGINE_FIELD(freeSpinBTNTXT);
    ENGINE_FIELD(displayFreeSpinsProgress);
    ENGINE_FIELD(rvSpinBtn);
    ENGINE_FIELD(myUIE);
    ENGINE_FIELD(rotatableBody);
    ENGINE_FIELD(slotsPool);
    ENGINE_FIELD(onShow);
    ENGINE_FIELD(onHide);
    ENGINE_FIELD(onSpinStarted);
    ENGINE_FIELD(onSpinCompleted);
    ENGINE_FIELD(onRewardTaken);
    ENGINE_METHOD(Show);
    ENGINE_METHOD(Hide);
    ENGINE_METHOD(Turn);
    ENGINE_METHOD(ResetFreeSpin);
    ENGINE_METHOD(ResetRVSpin);
}

void SpinningWheel::OnCreated() {
    // Nothing stored yet means a full set of spins.
    availableFreeSpins = Store::GetInt(FreeSpinsKey(), freeSpins);
    availableRVSpins = Store::GetInt(RVSpinsKey(), rvSpins);
    // Needed before PlaceSlots, which computes the amounts on the labels from it.
    fullReward = rewardEquation.Evaluate(controller->Value());
    PlaceSlots();
    // Read from the body once. From here on the field leads and the body follows, so the angle can
    // grow past 360.
    curBodyLocalEuler = rotatableBody->LocalEulerAngles();
    // Paid and shown as soon as the wheel is back, since the player saw it turn.
    if (const std::optional<ConsumableChange> owed = OwedReward()) {
        Credit(*owed);
        if (ItemRewarder::IsEnabled())
            ItemRewarder::ShowScreen();
    }
}

void SpinningWheel::OnEnabled() {
    Owner()->SetRotation(Math::Identity);
    freeSpinBtn->onClick.Add(this, &SpinningWheel::Turn);
    rvSpinBtn->onClick.Add(this, &SpinningWheel::Turn);
}

void SpinningWheel::OnDisabled() {
    // A disc in motion stops where it is, and its prize stays in the store as owed.
    turnCTS.Cancel();
    freeSpinBtn->onClick.Remove(this);
    rvSpinBtn->onClick.Remove(this);
}

void SpinningWheel::OnDestroyed() {
    // Left open, it would keep the next scene frozen.
    if (myUIE && myUIE->Visible)
        TimeScaler::RemoveTimeScaleControl(timeControllerId);
}

void SpinningWheel::FrameUpdate() {
    // Uses real time, because Show sets the time scale to 0. Speeds of 0.001 or less in either
    // direction count as none.
    if (!isTurning && std::abs(idleAutoRotateSpeed) > 0.001f)
        SetBodyAngle(curBodyLocalEuler.z + idleAutoRotateSpeed * Time::RealDelta());
}

void SpinningWheel::PlaceSlots() {
    slotsPool.Initialize();
    for (int i = 0; i < std::ssize(rewardsGroup.rewards); ++i) {
        const auto& entry = rewardsGroup.rewards[i];
        const Ref<SpinningWheelSlot> slot = slotsPool.RequestUnit();
        // With eight rewards and the defaults, slot 0 stands at 90 degrees, slot 1 at 45 and slot
        // 2 at 0. RotateTo adds the same offset that is subtracted here, which is why each slot
        // can come to rest at the same angle.
        slot->Owner()->SetEulerAngles({0, 0, slotsStartRotation - OffsetOf(i)});
        slot->SetData(entry.consumable->GetIcon(0), Math::RoundToInt(entry.GetAmount(fullReward)));
    }
}

// Eight rewards are 45 degrees apart, so index 2 gives 90, or -90 when assigned the other way. An
// empty group would divide by zero, but PlaceSlots then has no slot to ask for and TurnAsync
// returns early.
float SpinningWheel::OffsetOf(int slotIndex) const {
    const float slotAngle = 360.f / rewardsGroup.rewards.size();
    return slotAngle * (slotsAssignClockwise ? slotIndex : -slotIndex);
}

void SpinningWheel::SetBodyAngle(float degrees) {
    curBodyLocalEuler.z = degrees;
    rotatableBody->SetLocalEulerAngles(curBodyLocalEuler);
}

void SpinningWheel::Show() {
    TimeScaler::SetTimeScale(timeControllerId, 0);
    myUIE->ChangeVisibility(true);
    // Hidden at once first, so that the buttons' appearance plays from the start at each Show.
    buttonsHolderUIE->ChangeVisibilityImmediate(false);
    buttonsHolderUIE->ChangeVisibility(true);
    UpdateSpinStateVisuals();
    onShow.Raise();
}

void SpinningWheel::Hide() {
    TimeScaler::RemoveTimeScaleControl(timeControllerId);
    myUIE->ChangeVisibility(false);
    buttonsHolderUIE->ChangeVisibility(false);
    onHide.Raise();
}

// Both buttons lead here, and a free spin is used before a video is offered.
void SpinningWheel::Turn() {
    TurnAsync(FreeSpinAvailable(), turnCTS.Renew());
}

SpinningWheel::TurnTask SpinningWheel::TurnAsync(bool isFreeSpin, CancellationToken token) {
    // Checked before onSpinStarted, so that listeners don't get a start without a completion.
    if (rewardsGroup.rewards.empty()) {
        Engine::Log::Error("The wheel has no rewards.", this);
        co_return std::nullopt;
    }

    onSpinStarted.Raise();
    isTurning = true;
    buttonsHolderUIE->ChangeVisibility(false);
    freeSpinBtn->SetInteractable(false);

    // A task of its own, so that what follows runs however it ends. The scene may be gone by then.
    const std::optional<ConsumableChange> reward = co_await Spin(isFreeSpin, token);

    isTurning = false;
    // Hide may have been called during the turn; the buttons then stay hidden until the next Show.
    if (myUIE && myUIE->Visible)
        buttonsHolderUIE->ChangeVisibility(true);
    UpdateSpinStateVisuals();
    onSpinCompleted.Raise();
    // Cancelling during the wait for the claim also gives none here, though Grant has credited the
    // prize by then.
    co_return token.IsCancelled() ? std::nullopt : reward;
}

SpinningWheel::TurnTask SpinningWheel::Spin(bool isFreeSpin, CancellationToken token) {
    if (!isFreeSpin && !co_await Ads::WatchRewardedVideo(adPlacement, token)) {
        RegisterSpinUsed(isFreeSpin);
        co_return std::nullopt;
    }

    // The draw decides the prize; the rotation only displays it.
    const int index = rewardsGroup.GetRandomRewardIndex();
    const ConsumableChange reward = RewardAt(index);
    StartSpin(isFreeSpin, index, reward);
    co_await RotateTo(index, token);
    // Leaves the prize in the store, where the next StartSpin or OnCreated finds it.
    if (token.IsCancelled())
        co_return std::nullopt;

    co_await Grant(reward, token);
    co_return reward;
}

Task SpinningWheel::RotateTo(int slotIndex, CancellationToken token) {
    const float start = curBodyLocalEuler.z;
    // Rounds the current angle up to the next whole turn, so the disc doesn't run back over the
    // turns it has made. Whole turns don't affect where it rests. From 0, slot 2 of 8 ends at 90 +
    // 360 + 90 + 1800 = 2340; from there the rounding gives 2160 + 360 = 2520 for the next spin.
    const float nextWholeTurn = std::abs(start) - std::fmod(std::abs(start), 360.f) + 360;
    const float end =
        slotsStartRotation + Math::Sign(fullRotations) * nextWholeTurn + OffsetOf(slotIndex) + 360.f * fullRotations;

    for (const Interval turn(rotationDuration, true); !token.IsCancelled(); co_await Engine::NextFrame()) {
        // Sets the exact end angle, which the last eased frame may not have reached. A cancelled
        // turn leaves the loop without this jump.
        if (!turn.IsRunning())
            co_return SetBodyAngle(end);
        SetBodyAngle(
            Math::LerpUnclamped(start, end, MotionFormulas::GetEaseFloat(turn.Progress(), rotationEasingType)));
    }
}

Task SpinningWheel::Grant(ConsumableChange reward, CancellationToken token) {
    // Paid before the screen is shown, so cancelling the wait below can't lose the prize.
    Credit(reward);
    if (!ItemRewarder::IsEnabled())
        co_return;

    // Shared with the callback, which may still be called after a cancelled wait has ended this
    // task.
    const auto isClaimed = std::make_shared<bool>(false);
    ItemRewarder::ShowScreen([isClaimed] { *isClaimed = true; });
    while (!*isClaimed && !token.IsCancelled())
        co_await Engine::NextFrame();
}

ConsumableChange SpinningWheel::RewardAt(int slotIndex) const {
    const auto& entry = rewardsGroup.rewards[slotIndex];
    return {entry.consumable, std::trunc(entry.GetAmount(fullReward))};
}

void SpinningWheel::StartSpin(bool isFreeSpin, int slotIndex, const ConsumableChange& reward) {
    // One prize is owed at a time: that of a turn that was cancelled is paid first.
    if (const std::optional<ConsumableChange> owed = OwedReward())
        Credit(*owed);
    // Comes after the old debt is paid, since Credit deletes the keys that are written next. The
    // spent spin and the new debt then reach the disk in the same save.
    RegisterSpinUsed(isFreeSpin);
    Store::SetInt(OwedSlotKey(), slotIndex);
    Store::SetFloat(OwedAmountKey(), reward.changeAmount);
    // On the disk before the disc stops on it, so that no quit ever gives another turn.
    Store::SaveNow();
}

std::optional<ConsumableChange> SpinningWheel::OwedReward() {
    if (!Store::Has(OwedSlotKey()))
        return std::nullopt;

    const int slotIndex = Store::GetInt(OwedSlotKey(), -1);
    // The group may have fewer rewards than when the prize was saved: index 7 no longer fits a
    // wheel of six. Both keys are dropped, so the error isn't repeated at each launch.
    if (slotIndex < 0 || slotIndex >= std::ssize(rewardsGroup.rewards)) {
        Engine::Log::Error(fmt::format("The wheel has no slot {} for the prize that it owes.", slotIndex), this);
        Store::Delete(OwedSlotKey());
        Store::Delete(OwedAmountKey());
        return std::nullopt;
    }
    // As it was when the disc started, though the amounts may have grown since.
    return ConsumableChange{rewardsGroup.rewards[slotIndex].consumable, Store::GetFloat(OwedAmountKey())};
}

void SpinningWheel::Credit(const ConsumableChange& reward) {
    // In the frame in which the prize stops being owed, so that it is paid once whenever the game ends.
    Store::Delete(OwedSlotKey());
    Store::Delete(OwedAmountKey());
    // Doesn't open the rewarder's screen; that is left to OnCreated and Grant.
    if (ItemRewarder::IsEnabled())
        ItemRewarder::AddConsumables({reward});
    else
        reward.AddChange();
    onRewardTaken.Raise(reward);
}

// Keeps the field, the store and the buttons in step, so the count should change only through
// here.
void SpinningWheel::SetFreeSpins(int count) {
    availableFreeSpins = count;
    Store::SetInt(FreeSpinsKey(), count);
    UpdateSpinStateVisuals();
}

void SpinningWheel::SetRVSpins(int count) {
    availableRVSpins = count;
    Store::SetInt(RVSpinsKey(), count);
    UpdateSpinStateVisuals();
}

void SpinningWheel::RegisterSpinUsed(bool isFreeSpin) {
    if (isFreeSpin)
        RegisterFreeSpinUsed();
    else
        RegisterRVSpinUsed();
}

void SpinningWheel::RegisterFreeSpinUsed() {
    if (availableFreeSpins > 0)
        SetFreeSpins(availableFreeSpins - 1);
}

void SpinningWheel::RegisterRVSpinUsed() {
    // Without a limit the count is left alone, as RVSpinAvailable doesn't look at it.
    if (rvSpins == unlimited)
        UpdateSpinStateVisuals();
    else if (availableRVSpins > 0)
        SetRVSpins(availableRVSpins - 1);
}

void SpinningWheel::UpdateSpinStateVisuals() {
    // A turn may end after its scene has, and it shows the buttons again itself once it has.
    if (!freeSpinBtn || !rvSpinBtn || isTurning)
        return;

    const bool isFree = FreeSpinAvailable();
    if (isFree && freeSpinBTNTXT)
        freeSpinBTNTXT->SetText(displayFreeSpinsProgress && freeSpins > 1
                                    ? fmt::format("Spin {} / {}", freeSpins - availableFreeSpins + 1, freeSpins)
                                    : "Spin");
    freeSpinBtn->Owner()->SetActive(isFree);
    // Undoes the lock that TurnAsync puts on the button.
    freeSpinBtn->SetInteractable(isFree);
    // At most one of the two buttons is shown, and neither once both kinds of spin are used up.
    rvSpinBtn->Owner()->SetActive(!isFree && RVSpinAvailable());
}

}
