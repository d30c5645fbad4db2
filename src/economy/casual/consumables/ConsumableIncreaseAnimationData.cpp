/*
 * Turns an amount into a number of images and works out when they land. The timing must match what
 * the unit routines really wait, since the bar's count and the return of the images to the pool
 * are scheduled from it.
 */
#include "economy/casual/consumables/ConsumableIncreaseAnimationData.h"

namespace KCasualGameKit {

ENGINE_DESCRIBE(ConsumableIncreaseAnimationData) {
    // Each visual unit is an image taken from a pool.
    ENGINE_FIELD(VisualsPer100Units).Range(0, 1000);
    ENGINE_FIELD(MinimumVisualUnits).Range(0, 1000);
    ENGINE_FIELD(MaximumVisualUnits).Range(0, 1000);
    ENGINE_FIELD(ShowingAnimationStartDelay);
    ENGINE_FIELD(ShowingUnitsCustomPosition);
    ENGINE_FIELD(ShowingUnitsScale);
    ENGINE_FIELD(ShowingSignleUnitDuration);
    ENGINE_FIELD(ShowingUnitsInterval);
    ENGINE_FIELD(ShowingUnitsRadiusPercentage);
    ENGINE_FIELD(ShowEasingType);
    ENGINE_FIELD(UnitsHideStartBehaviour);
    ENGINE_FIELD(HidingUnitsDelay);
    ENGINE_FIELD(HidingUnitsInterval);
    ENGINE_FIELD(MoveToBar);
    ENGINE_FIELD(ReachBarUnitsScale);
    ENGINE_FIELD(HidingUnitsMovementDuration);
    ENGINE_FIELD(HidingSignleUnitDuration);
    ENGINE_FIELD(MoveEasingType);
    ENGINE_FIELD(HideEasingType);
    ENGINE_FIELD(BarInreasingColor);
    ENGINE_FIELD(BarUnitIconIncreaseScale);
    ENGINE_FIELD(SingleUnitShowAC);
    ENGINE_FIELD(SingleUnitMoveAC);
    ENGINE_FIELD(SingleUnitHideAC);
    ENGINE_FIELD(SingleUnitSoundSkips);
    ENGINE_FIELD(GroupShowAC);
    ENGINE_FIELD(GroupMoveAC);
    ENGINE_FIELD(GroupHideAC);
}

int ConsumableIncreaseAnimationData::VisualUnitsFor(float addedUnits) const {
    // Rounded up, so small amounts still give a unit: at 10 per 100, 250 gives 25 and 1 gives 1.
    const int count = Engine::Math::CeilToInt(addedUnits / 100 * VisualsPer100Units);
    if (count < MinimumVisualUnits)
        return MinimumVisualUnits;
    return MaximumVisualUnits > 0 ? std::min(count, MaximumVisualUnits) : count;
}

float ConsumableIncreaseAnimationData::HideDelayOf(int unitIndex, int unitCount) const {
    if (!WaitsForAll())
        return HidingUnitsDelay;
    // The middle term makes up for the staggered start, so that all wait for the last to appear.
    // With five units at 0.07 and a hiding interval of 0.1, unit 0 waits 0.28 and unit 4 waits
    // 0.4.
    return HidingUnitsDelay + ShowingUnitsInterval * (unitCount - 1 - unitIndex) + HidingUnitsInterval * unitIndex;
}

float ConsumableIncreaseAnimationData::FirstArrival(int unitCount) const {
    if (unitCount == 0)
        return 0;
    return ShowingSignleUnitDuration + HideDelayOf(0, unitCount) + (MoveToBar ? HidingUnitsMovementDuration : 0);
}

float ConsumableIncreaseAnimationData::ArrivalSpread(int unitCount) const {
    // Units that wait for all leave by the hiding interval; the others keep the gaps with which
    // they appeared. One unit or none has no spread.
    return (WaitsForAll() ? HidingUnitsInterval : ShowingUnitsInterval) * std::max(unitCount - 1, 0);
}

}
