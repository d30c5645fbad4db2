#pragma once

#include "core/easing/Easing.h"
#include "core/formulas/FormulasContainer.h"
#include "core/pools/DynamicPool.h"
#include "economy/rewards/Rewards.h"

namespace Engine {
class Image;
class Label;
}

namespace PavroKit {
class KButton;
namespace KUI {
class UIElement;
class UIElementsGroup;
}
}

namespace PavroKit::MetaGame {

/// One reward on the wheel's disc.
class SpinningWheelSlot final : public Component {
    ENGINE_TYPE(SpinningWheelSlot, Component);

public:
    void SetData(const Ref<Engine::Sprite>& icon, int amount);
    const Ref<Engine::Image>& IconIMG() const { return iconIMG; }

private:
    Ref<Engine::Image> iconIMG;
    Ref<Engine::Label> amountTXT;
    /// Separates the thousands.
    bool useCompactNumberString = false;
};

/// A wheel of rewards, spun for free while free spins last and then for a rewarded video. It stops game time while it
/// is shown. The winning slot comes to rest at twice `slotsStartRotation`, which is where the pointer belongs.
///
/// A spin is spent, and its prize owed, from the moment the disc starts to turn, so that quitting can neither spin
/// again nor lose the prize: a prize still owed when the wheel is next created is credited then.
class SpinningWheel final : public Component {
    ENGINE_TYPE(SpinningWheel, Component);

public:
    using TurnTask = Engine::TaskOf<std::optional<Consumables::ConsumableChange>>;

    static constexpr std::string_view freeSpinsPrefsKeyPrefix = "PAVRO_SPINNING_WHEEL_FREE_SPINS_";
    static constexpr std::string_view RVSpinsPrefsKeyPrefix = "PAVRO_SPINNING_WHEEL_RV_SPINS_";
    /// The slot and the amount of a prize that is owed.
    static constexpr std::string_view owedSlotPrefsKeyPrefix = "PAVRO_SPINNING_WHEEL_OWED_SLOT_";
    static constexpr std::string_view owedAmountPrefsKeyPrefix = "PAVRO_SPINNING_WHEEL_OWED_AMOUNT_";

    void Show();
    void Hide();

    /// Cancels a running turn.
    void Turn();
    /// Ends when the reward has been claimed. A turn whose video does not reward gives none and still uses up its
    /// spin; one that is cancelled while the disc turns gives none now, and its prize stays owed.
    TurnTask TurnAsync(bool isFreeSpin, CancellationToken token);
    bool IsTurning() const { return isTurning; }
    /// Not wrapped to one turn.
    Vec3 GetBodyCurrentEuler() const { return curBodyLocalEuler; }

    bool FreeSpinAvailable() const { return availableFreeSpins > 0; }
    bool RVSpinAvailable() const { return rvSpins == unlimited || availableRVSpins > 0; }
    // Nothing else refills the spins.
    void ResetFreeSpin() { SetFreeSpins(freeSpins); }
    void ResetRVSpin() { SetRVSpins(rvSpins); }

    Event<>& OnShow() { return onShow; }
    Event<>& OnHide() { return onHide; }
    Event<>& OnSpinStarted() { return onSpinStarted; }
    Event<>& OnSpinCompleted() { return onSpinCompleted; }
    Event<const Consumables::ConsumableChange&>& OnRewardTaken() { return onRewardTaken; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void FrameUpdate() override;

private:
    static constexpr int unlimited = -1;

    void PlaceSlots();
    /// How far the disc must turn to bring that slot to where the first one is.
    float OffsetOf(int slotIndex) const;
    void SetBodyAngle(float degrees);

    TurnTask Spin(bool isFreeSpin, CancellationToken token);
    Task RotateTo(int slotIndex, CancellationToken token);
    Task Grant(Consumables::ConsumableChange reward, CancellationToken token);
    /// The entry's amount without its fraction, which the slot's label rounds.
    Consumables::ConsumableChange RewardAt(int slotIndex) const;
    /// Spends the spin and saves the prize as owed, in one frame.
    void StartSpin(bool isFreeSpin, int slotIndex, const Consumables::ConsumableChange& reward);
    /// That of a turn that did not end: an earlier launch's, or a cancelled one's.
    std::optional<Consumables::ConsumableChange> OwedReward();
    /// No longer owed.
    void Credit(const Consumables::ConsumableChange& reward);

    std::string FreeSpinsKey() const { return fmt::format("{}{}", freeSpinsPrefsKeyPrefix, wheelId); }
    std::string RVSpinsKey() const { return fmt::format("{}{}", RVSpinsPrefsKeyPrefix, wheelId); }
    std::string OwedSlotKey() const { return fmt::format("{}{}", owedSlotPrefsKeyPrefix, wheelId); }
    std::string OwedAmountKey() const { return fmt::format("{}{}", owedAmountPrefsKeyPrefix, wheelId); }
    void SetFreeSpins(int count);
    void SetRVSpins(int count);
    void RegisterSpinUsed(bool isFreeSpin);
    void RegisterFreeSpinUsed();
    void RegisterRVSpinUsed();
    void UpdateSpinStateVisuals();

    std::string wheelId = "spinningWheel";
    Consumables::WeightedConsumableRewardsGroup rewardsGroup;
    /// The full reward, of which each entry is a share, is the equation at this value when the wheel is created.
    Ref<ScriptableFloat> controller;
    FormulasContainer rewardEquation;

    int freeSpins = 1;
    /// -1 for no limit.
    int rvSpins = 1;
    float slotsStartRotation = 90;
    bool slotsAssignClockwise = true;
    int fullRotations = 5;
    float rotationDuration = 4;
    EasingType rotationEasingType;
    /// Degrees a second.
    float idleAutoRotateSpeed = 0;

    Ref<KUI::UIElement> buttonsHolderUIE;
    Ref<KButton> freeSpinBtn;
    /// Optional.
    Ref<Engine::Label> freeSpinBTNTXT;
    bool displayFreeSpinsProgress = true;
    Ref<KButton> rvSpinBtn;
    Ref<KUI::UIElementsGroup> myUIE;
    Ref<SceneObject> rotatableBody;
    DynamicPool<SpinningWheelSlot> slotsPool;

    Event<> onShow;
    Event<> onHide;
    Event<> onSpinStarted;
    Event<> onSpinCompleted;
    Event<const Consumables::ConsumableChange&> onRewardTaken;

    int availableFreeSpins = 0;
    int availableRVSpins = 0;
    float fullReward = 0;
    Vec3 curBodyLocalEuler;
    bool isTurning = false;
    CancellationSource turnCTS;
};

}
