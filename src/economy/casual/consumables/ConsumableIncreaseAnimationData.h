#pragma once

#include "audio/players/SFXClip.h"
#include "core/easing/Easing.h"

namespace KCasualGameKit {

enum class HideStartBehaviour { AfterSelfShow = 0, AfterAllShow = 1 };

/// How added units pop up, fly to their bar and vanish. Times are game seconds.
struct ConsumableIncreaseAnimationData {
    ENGINE_RECORD(ConsumableIncreaseAnimationData);

    int VisualUnitsFor(float addedUnits) const;
    /// From the end of a unit's growth until it leaves.
    float HideDelayOf(int unitIndex, int unitCount) const;
    /// From the first unit's appearance until it has arrived.
    float FirstArrival(int unitCount) const;
    /// From the first arrival to the last.
    float ArrivalSpread(int unitCount) const;

    int VisualsPer100Units = 10;
    int MinimumVisualUnits = 1;
    /// 0 for no limit.
    int MaximumVisualUnits = 0;

    float ShowingAnimationStartDelay = 0;
    /// The centre of the spawn area; none for the canvas's.
    std::optional<Engine::Vec2> ShowingUnitsCustomPosition;
    Engine::Vec3 ShowingUnitsScale{1};
    float ShowingSignleUnitDuration = 0.75f;
    float ShowingUnitsInterval = 0.07f;
    /// Of half the canvas's shorter side.
    float ShowingUnitsRadiusPercentage = 0.2f;
    PavroKit::EasingType ShowEasingType{PavroKit::MotionType::EaseOutElastic,
                                        PavroKit::EaseInOutElasticParameters{0.4f}};

    HideStartBehaviour UnitsHideStartBehaviour = HideStartBehaviour::AfterSelfShow;
    float HidingUnitsDelay = 0;
    /// Only for `AfterAllShow`.
    float HidingUnitsInterval = 0.07f;
    bool MoveToBar = true;
    Engine::Vec3 ReachBarUnitsScale{1};
    float HidingUnitsMovementDuration = 0.5f;
    float HidingSignleUnitDuration = 0;
    PavroKit::EasingType MoveEasingType{PavroKit::MotionType::EaseInBack, PavroKit::EaseInOutBackParameters{0.9f}};
    PavroKit::EasingType HideEasingType{PavroKit::MotionType::EaseOut};

    Engine::Color BarInreasingColor{0.992f, 0.843f, 0.023f, 1};
    Engine::Vec3 BarUnitIconIncreaseScale{1.2f};

    PavroKit::SFXClip SingleUnitShowAC = UnitSound();
    PavroKit::SFXClip SingleUnitMoveAC = UnitSound();
    PavroKit::SFXClip SingleUnitHideAC = UnitSound();
    /// How many units stay silent after each one that is heard.
    int SingleUnitSoundSkips = 1;
    // Played by the first unit only.
    PavroKit::SFXClip GroupShowAC = GroupSound();
    PavroKit::SFXClip GroupMoveAC = GroupSound();
    PavroKit::SFXClip GroupHideAC = GroupSound();

private:
    static PavroKit::SFXClip UnitSound() { return {nullptr, {0.5f, 0.6f}, {0.8f, 1.2f}}; }
    static PavroKit::SFXClip GroupSound() { return {nullptr, {0.8f, 1}, {0.8f, 1.2f}}; }

    bool WaitsForAll() const { return UnitsHideStartBehaviour == HideStartBehaviour::AfterAllShow; }
};

}
