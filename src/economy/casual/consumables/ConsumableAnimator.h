#pragma once

#include "core/Core.h"

namespace Engine {
class Image;
class Rect;
}

namespace KCasualGameKit {

struct Consumable;
struct ConsumableIncreaseAnimationData;

using VisualUnits = std::vector<Engine::Ref<Engine::Image>>;

/// What an animation of a consumable has running, and the ways to cut it short.
class ConsumableAnimation {
public:
    void Initialize(Engine::Ref<Engine::Component> host) { player = std::move(host); }

    bool IsUnitAnimationPlaying() const { return isUnitAnimationPlaying; }
    /// Hands the flying units over to the caller.
    VisualUnits GetAndClearHeldVisualUnits();

    void StopPlaying() { playingEnum.Stop(); }
    void StopUnitAnimations();
    void StopBarAnimationAndResetIt();

protected:
    Engine::Ref<Engine::Component> player;
    const Consumable* lastConsumable = nullptr;
    VisualUnits heldVisualUnits;
    bool isUnitAnimationPlaying = false;
    int animationsPlayed = 0;
    Engine::Ref<Engine::Rect> canvasRT;
    Engine::Color barTXTOriginalColor;

    Engine::RoutineHandle playingEnum;
    std::vector<Engine::RoutineHandle> unitAnimations;
    Engine::RoutineHandle barPulse;
    Engine::RoutineHandle barCount;
};

/// Pops units up on the screen and flies them to the bar, which pulses and counts up as they arrive.
class ConsumableIncreaseAnimation final : public ConsumableAnimation {
public:
    void Play(const ConsumableIncreaseAnimationData& data, Consumable& consumable, float addedUnits,
              VisualUnits alreadyHeldVisualUnits = {});

private:
    /// Each of a request's routines may be the last to end, so they share one copy.
    using SharedData = std::shared_ptr<const ConsumableIncreaseAnimationData>;

    Engine::Routine Playing(SharedData data, Consumable* consumable, float addedUnits, VisualUnits units);
    void Scatter(const ConsumableIncreaseAnimationData& data, const VisualUnits& units);
    float GetShowingUnitsRadius(const ConsumableIncreaseAnimationData& data);
    Engine::Routine UnitAnimation(SharedData data, Engine::Ref<Engine::SceneObject> unit, int index, int unitCount,
                                  std::optional<Engine::Vec3> target);
    Engine::Routine BarPulseAnimation(SharedData data, const Consumable* consumable, int unitCount);
    Engine::Routine BarIncreaseAnimation(const Consumable* consumable, float countDelay, float duration);

    bool unitJustHitBar = false;
    std::optional<float> cachedShowingUnitRadiusDimension;
};

/// Plays the animations of one consumable.
class ConsumableAnimator {
public:
    /// `player` hosts the routines.
    void Initialize(Engine::Ref<Engine::Component> player) { increaseAnimation.Initialize(std::move(player)); }

    /// With `reuseUnits` it takes over the units of a running animation; without, it runs beside that.
    void PlayIncrease(const ConsumableIncreaseAnimationData& animationData, Consumable& consumable,
                      float unitDifference, bool reuseUnits);

private:
    ConsumableIncreaseAnimation increaseAnimation;
};

}
