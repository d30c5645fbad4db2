/*
 * Shows an increase of a consumable as images that pop up, fly to its bar and make it pulse and
 * count. `PlayIncrease` starts `Playing`, which takes units from the pool, scatters them, and then
 * starts one routine per unit, a count and, if none is running, a pulse. These run side by side
 * without awaiting each other: `Playing` works out the arrival times from the data, and the units
 * tell the pulse of a landing through `unitJustHitBar`. Units belong to a request until it returns
 * them to the pool or a later request takes them over.
 */
#include "economy/casual/consumables/ConsumableAnimator.h"

#include "audio/players/SFXPlayer.h"
#include "economy/casual/consumables/ConsumableBar.h"
#include "economy/casual/consumables/ConsumablesManager.h"
#include "engine/device/Screen.h"
#include "engine/math/Random.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/motions/Interval.h"

namespace KCasualGameKit {

using namespace PavroKit;

namespace {

constexpr float negligible = 0.0001f;
constexpr float pulseSeconds = 0.25f;
/// How long the bar goes on counting after the last unit has arrived.
constexpr float countTailSeconds = 0.25f;

Routine Pause(float seconds) {
    if (seconds > negligible)
        co_await Engine::Seconds(seconds);
}

// `apply` is not sure to see the end of the easing, and is not called at all for a negligible
// duration, so callers set the final state themselves. `easing` points into data that the awaiting
// caller keeps alive.
template <class Apply>
Routine Ease(float duration, const EasingType* easing, Apply apply) {
    if (duration <= negligible)
        co_return;
    for (const Interval interval(duration); interval.IsRunning(); co_await Engine::NextFrame())
        apply(MotionFormulas::GetEaseFloat(interval.Progress(), *easing));
}

Routine Count(Ref<ConsumableBar> bar, float target, float duration) {
    const float begin = bar->Amount();
    // Whole numbers on the way, the exact target at the end: from 100 to 150, a progress of 0.33
    // shows 116.
    for (const Interval interval(duration); interval.IsRunning(); co_await Engine::NextFrame())
        bar->SetAmount(std::trunc(Math::Lerp(begin, target, interval.Progress())));
    bar->SetAmount(target);
}

/// Makes `units` that many, by returning some to the pool or taking more from it.
void Resize(VisualUnits& units, int count, DynamicPool<Engine::Image>& pool) {
    if (const int missing = count - static_cast<int>(units.size()); missing > 0) {
        std::ranges::copy(pool.RequestUnits(missing), std::back_inserter(units));
    } else {
        // Shrinking from 12 to 5 returns the last 7. `count` must not be negative, or the range
        // would start before the first unit.
        pool.ReleaseUnits({units.begin() + count, units.end()});
        units.resize(count);
    }
}

}

VisualUnits ConsumableAnimation::GetAndClearHeldVisualUnits() {
    isUnitAnimationPlaying = false;
    return std::exchange(heldVisualUnits, {});
}

void ConsumableAnimation::StopUnitAnimations() {
    for (const RoutineHandle& routine : std::exchange(unitAnimations, {}))
        routine.Stop();
}

void ConsumableAnimation::StopBarAnimationAndResetIt() {
    barPulse.Stop();
    if (lastConsumable) {
        lastConsumable->Bar->AmountTXT()->SetColor(barTXTOriginalColor);
        lastConsumable->Bar->IconRectTransform()->Owner()->SetLocalScale(Math::One);
    }
}

void ConsumableIncreaseAnimation::Play(const ConsumableIncreaseAnimationData& data, Consumable& consumable,
                                       float addedUnits, VisualUnits alreadyHeldVisualUnits) {
    // `data` is copied, so the caller may drop it, but `consumable` stays a bare pointer and has
    // to outlive the routines.
    playingEnum = player->StartRoutine(Playing(std::make_shared<ConsumableIncreaseAnimationData>(data), &consumable,
                                               addedUnits, std::move(alreadyHeldVisualUnits)));
}

Routine ConsumableIncreaseAnimation::Playing(SharedData data, Consumable* consumable, float addedUnits,
                                             VisualUnits units) {
    const int number = ++animationsPlayed;
    isUnitAnimationPlaying = true;

    Resize(units, std::max(data->VisualUnitsFor(addedUnits), 0), consumable->AnimationUnitsPool);
    const int count = static_cast<int>(units.size());
    // Appended, as requests that run side by side all keep their units here; each removes just its
    // own at the end.
    heldVisualUnits.insert(heldVisualUnits.end(), units.begin(), units.end());
    Scatter(*data, units);
    co_await Pause(data->ShowingAnimationStartDelay);

    std::optional<Vec3> target;
    if (data->MoveToBar)
        target = consumable->Bar->IconRectTransform()->Owner()->Position();
    std::erase_if(unitAnimations, std::not_fn(&RoutineHandle::IsRunning));
    for (int i = 0; i < count; ++i)
        unitAnimations.push_back(player->StartRoutine(UnitAnimation(data, units[i]->Owner(), i, count, target)));

    // A pulse that is still running also answers to the new units, through the shared flag.
    // Otherwise the label gets its own colour back first, because the new pulse notes the colour
    // it finds as the original.
    if (!barPulse.IsRunning()) {
        StopBarAnimationAndResetIt();
        barPulse = player->StartRoutine(BarPulseAnimation(data, consumable, count));
    }

    // With the default data and five units the first lands after 0.75 + 0.5 = 1.25 seconds and the
    // last 0.28 later, so the bar counts for 0.53. If a count is running already, the new one gets
    // a duration of 0 instead.
    const float countDelay = data->FirstArrival(count);
    const float spread = data->ArrivalSpread(count);
    player->StartRoutine(
        BarIncreaseAnimation(consumable, countDelay, barCount.IsRunning() ? 0 : spread + countTailSeconds));
    lastConsumable = consumable;

    for (const Interval flight(countDelay + spread); flight.IsRunning();)
        co_await Engine::NextFrame();

    for (const auto& unit : units)
        std::erase(heldVisualUnits, unit);
    consumable->AnimationUnitsPool.ReleaseUnits(units);
    // A request that ends while a newer one flies must leave the flag alone: number 1 finds
    // `animationsPlayed` at 2.
    if (number == animationsPlayed)
        isUnitAnimationPlaying = false;
}

void ConsumableIncreaseAnimation::Scatter(const ConsumableIncreaseAnimationData& data, const VisualUnits& units) {
    if (!canvasRT && !units.empty())
        canvasRT = units[0]->Owner()->Root()->GetComponent<Engine::Rect>();

    const float radius = GetShowingUnitsRadius(data);
    Vec3 center = canvasRT ? canvasRT->Owner()->Position() : Math::Zero;
    if (data.ShowingUnitsCustomPosition)
        center = Vec3(*data.ShowingUnitsCustomPosition, center.z);

    for (const auto& unit : units) {
        const Vec2 offset = radius > negligible ? radius * Engine::Random::InsideUnitCircle() : Vec2(0);
        unit->Owner()->SetLocalScale(Math::Zero);
        unit->Owner()->SetPosition(center + Vec3(offset, 0));
    }
}

float ConsumableIncreaseAnimation::GetShowingUnitsRadius(const ConsumableIncreaseAnimationData& data) {
    if (!cachedShowingUnitRadiusDimension) {
        const Vec2 size = canvasRT ? canvasRT->Size() * canvasRT->Owner()->WorldScale().x : Engine::Screen::Size();
        // Kept for later requests. A canvas of 1920 by 1080 at scale 0.5 gives 540 / 2 = 270, and
        // a percentage of 0.2 then a radius of 54.
        cachedShowingUnitRadiusDimension = std::min(size.x, size.y) / 2;
    }
    const float percentage = data.ShowingUnitsRadiusPercentage;
    return percentage > negligible ? percentage * *cachedShowingUnitRadiusDimension : 0;
}

Routine ConsumableIncreaseAnimation::UnitAnimation(SharedData data, Ref<SceneObject> unit, int index, int unitCount,
                                                   std::optional<Vec3> target) {
    // With 1 skip units 0, 2 and 4 are heard, with 2 skips units 0, 3 and 6; a negative value
    // counts as 0.
    const bool isHeard = index % (std::max(data->SingleUnitSoundSkips, 0) + 1) == 0;
    const auto playSounds = [&](const SFXClip& single, const SFXClip& group) {
        if (isHeard && single.Clip())
            SFXPlayer::Play(single);
        if (index == 0 && group.Clip())
            SFXPlayer::Play(group);
    };

    co_await Pause(data->ShowingUnitsInterval * index);
    playSounds(data->SingleUnitShowAC, data->GroupShowAC);
    co_await Ease(data->ShowingSignleUnitDuration, &data->ShowEasingType,
                  [&](float eased) { unit->SetLocalScale(data->ShowingUnitsScale * eased); });
    unit->SetLocalScale(Math::One);
    co_await Pause(data->HideDelayOf(index, unitCount));

    if (target) {
        playSounds(data->SingleUnitMoveAC, data->GroupMoveAC);
        const Vec3 start = unit->Position();
        co_await Ease(data->HidingUnitsMovementDuration, &data->MoveEasingType, [&](float eased) {
            // Unclamped, because easings such as `EaseInBack` leave the range of 0 to 1: the unit
            // first backs away from the bar.
            unit->SetPosition(Math::LerpUnclamped(start, *target, eased));
            unit->SetLocalScale(Math::LerpUnclamped(data->ShowingUnitsScale, data->ReachBarUnitsScale, eased));
        });
        unit->SetPosition(*target);
        unitJustHitBar = true;
    }

    playSounds(data->SingleUnitHideAC, data->GroupHideAC);
    co_await Ease(data->HidingSignleUnitDuration, &data->HideEasingType,
                  [&](float eased) { unit->SetLocalScale(Vec3(1 - eased)); });
    unit->SetLocalScale(Math::Zero);
}

Routine ConsumableIncreaseAnimation::BarPulseAnimation(SharedData data, const Consumable* consumable, int unitCount) {
    const Ref<Engine::Label> label = consumable->Bar->AmountTXT();
    const Ref<SceneObject> icon = consumable->Bar->IconRectTransform()->Owner();
    barTXTOriginalColor = label->Color();

    while (unitCount > 0 && !unitJustHitBar)
        co_await Engine::NextFrame();

    // Each arrival makes the icon swell again; the label keeps its colour until the arrivals stop.
    const float start = Time::Now();
    float iconStart = start;
    while (isUnitAnimationPlaying || Time::Now() < iconStart + 2 * pulseSeconds) {
        const float now = Time::Now();
        // The flag is cleared even when the landing comes too early to count. Landings at 0, 0.07
        // and 0.14 seconds restart the swelling only at 0.14, past half a pulse (0.125), and from
        // phase 0.1 instead of 0.
        if (std::exchange(unitJustHitBar, false) && now > iconStart + pulseSeconds / 2)
            iconStart = now - 0.1f * pulseSeconds;

        // Phase 0 to 1 swells and 1 to 2 shrinks; beyond 2 the clamped `Lerp` holds the normal
        // scale.
        const float phase = (now - iconStart) / pulseSeconds;
        const bool isFading = phase > 1;
        icon->SetLocalScale(Math::Lerp(Math::One, data->BarUnitIconIncreaseScale, isFading ? 2 - phase : phase));
        label->SetColor(Math::Lerp(barTXTOriginalColor, data->BarInreasingColor,
                                   isFading ? 2 - phase : (now - start) / pulseSeconds));
        co_await Engine::NextFrame();
    }
}

Routine ConsumableIncreaseAnimation::BarIncreaseAnimation(const Consumable* consumable, float countDelay,
                                                          float duration) {
    // Read before the pause, so later changes are left to their own requests.
    const float target = consumable->Units();
    co_await Pause(countDelay);
    barCount.Stop();
    barCount = player->StartRoutine(Count(consumable->Bar, target, duration));
}

void ConsumableAnimator::PlayIncrease(const ConsumableIncreaseAnimationData& animationData, Consumable& consumable,
                                      float unitDifference, bool reuseUnits) {
    VisualUnits takenOver;
    if (reuseUnits && increaseAnimation.IsUnitAnimationPlaying()) {
        // Takes the units and then stops their routines, or the old request would return them to
        // the pool and go on moving them during the new one. Pulse and count run on, as they
        // belong to the bar.
        takenOver = increaseAnimation.GetAndClearHeldVisualUnits();
        increaseAnimation.StopPlaying();
        increaseAnimation.StopUnitAnimations();
    }
    increaseAnimation.Play(animationData, consumable, unitDifference, std::move(takenOver));
}

}
