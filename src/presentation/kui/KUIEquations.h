#pragma once

#include "core/easing/Easing.h"

namespace PavroKit::KUI {

/// The tuning of each of the kit's curves; a curve reads only the record of its own name.
struct EasingEquationsParameters {
    ENGINE_RECORD(EasingEquationsParameters);

    CustomParameters Custom;
    EaseInOutParameters EaseIn;
    EaseInOutParameters EaseOut;
    EaseInOutParameters EaseInOut;
    EaseInOutElasticParameters EaseInElastic;
    EaseInOutElasticParameters EaseOutElastic;
    EaseInOutElasticParameters EaseInOutElastic;
};

/// The kit's choice of the framework's curves, which it inherits one by one.
class KUIEquations : public MotionFormulas {
public:
    /// Numbered differently from the framework's `MotionType`: never convert between the two.
    enum class MotionType {
        Custom,
        Linear,
        EaseIn,
        EaseOut,
        EaseInOut,
        EaseInElastic,
        EaseOutElastic,
        EaseInOutElastic,
        EaseInBounce,
        EaseOutBounce,
        EaseInOutBounce,
    };

    static float GetEaseFloat(float t, MotionType type, const EasingEquationsParameters& parameters);
};

using MotionType = KUIEquations::MotionType;

}
