/*
 * Holds the easing curves and the records that tune them. Content or code fills an `EasingType`,
 * and `MotionFormulas::GetEaseFloat` passes its tuning to the formula that its `Easing` names. The
 * formulas are static and keep no state, so they can also be called directly with a bare number.
 */
#pragma once

#include "core/Core.h"
#include "engine/math/Curve.h"

namespace PavroKit {

// The numbers are written out, so reordering the names does not change their values.
enum class MotionType {
    Custom = 0,
    Linear = 1,
    EaseIn = 2,
    EaseOut = 3,
    EaseInOut = 4,
    EaseInBack = 5,
    EaseOutBack = 6,
    EaseInOutBack = 7,
    EaseInElastic = 8,
    EaseOutElastic = 9,
    EaseInOutElastic = 10,
    EaseInBounce = 11,
    EaseOutBounce = 12,
    EaseInOutBounce = 13,
};

struct CustomParameters {
    ENGINE_RECORD(CustomParameters);

    // A straight line from 0 to 1, so `Custom` acts like `Linear` until a curve is given.
    Engine::Curve Curve = Engine::Curve::Linear(0, 0, 1, 1);
};

struct EaseInOutParameters {
    ENGINE_RECORD(EaseInOutParameters);

    // A whole number, because `EaseOut` raises a negative base to it, and a fractional power of
    // that is NaN. 1 gives a straight line.
    int EasingPower = 2;
};

struct EaseInOutBackParameters {
    ENGINE_RECORD(EaseInOutBackParameters);

    /// How far it overshoots.
    float BackPower = 1.5f;
};

struct EaseInOutElasticParameters {
    ENGINE_RECORD(EaseInOutElasticParameters);

    /// The period of the ringing is 1 less this; 0.1 to 0.9 looks right.
    float ElasticityPower = 0.5f;
};

/// The tuning of every family of curves; each `MotionType` reads only its own.
struct EasingEquationsParameters {
    ENGINE_RECORD(EasingEquationsParameters);

    EasingEquationsParameters() = default;
    // These constructors convert implicitly, so one family's record can be passed where the whole
    // set is expected; the other families keep their defaults.
    EasingEquationsParameters(CustomParameters custom) : Custom(std::move(custom)) {}
    EasingEquationsParameters(EaseInOutParameters easeInOut) : EaseInOut(easeInOut) {}
    EasingEquationsParameters(EaseInOutBackParameters easeInOutBack) : EaseInOutBack(easeInOutBack) {}
    EasingEquationsParameters(EaseInOutElasticParameters easeInOutElastic) : EaseInOutElastic(easeInOutElastic) {}
    EasingEquationsParameters(CustomParameters custom, EaseInOutParameters easeInOut,
                              EaseInOutBackParameters easeInOutBack, EaseInOutElasticParameters easeInOutElastic)
        : Custom(std::move(custom)),
          EaseInOut(easeInOut),
          EaseInOutBack(easeInOutBack),
          EaseInOutElastic(easeInOutElastic) {}

    CustomParameters Custom;
    // Read by `EaseIn` and `EaseOut` as well as `EaseInOut`; the back and elastic records serve
    // their three curves in the same way.
    EaseInOutParameters EaseInOut;
    EaseInOutBackParameters EaseInOutBack;
    EaseInOutElasticParameters EaseInOutElastic;
};

/// A curve with its tuning. Content writes `EaseOut`, or `{ Easing: EaseOut, Parameters: { EaseInOut: 3 } }`.
struct EasingType {
    ENGINE_RECORD(EasingType);

    // With the default power of 2, an untouched `EasingType` is t squared: 0.5 gives 0.25.
    MotionType Easing = MotionType::EaseIn;
    EasingEquationsParameters Parameters = {};
};

/// Maps a time from 0 to 1 to an eased progress. Nothing is clamped, and the back and elastic curves overshoot.
class MotionFormulas {
public:
    static float GetEaseFloat(float t, MotionType type, const EasingEquationsParameters& parameters);
    static float GetEaseFloat(float t, const EasingType& easingType) {
        return GetEaseFloat(t, easingType.Easing, easingType.Parameters);
    }

    static float Custom(float t, const Engine::Curve& curve) { return curve.Evaluate(t); }
    static float Linear(float t) { return t; }

    static float EaseIn(float t, int power);
    static float EaseOut(float t, int power);
    static float EaseInOut(float t, int power);

    // A `magnitude` of 0 removes the overshoot and leaves a plain cubic curve.
    static float EaseInBack(float t, float magnitude);
    static float EaseOutBack(float t, float magnitude);
    static float EaseInOutBack(float t, float magnitude);

    // `magnitude` must be below 1, since the period of the ringing is 1 less it and is divided by.
    static float EaseInElastic(float t, float magnitude);
    static float EaseOutElastic(float t, float magnitude);
    static float EaseInOutElastic(float t, float magnitude);

    // These take no tuning and, unlike the back and elastic curves, stay within 0 and 1 for times
    // from 0 to 1.
    static float EaseInBounce(float t);
    static float EaseOutBounce(float t);
    static float EaseInOutBounce(float t);
};

}
