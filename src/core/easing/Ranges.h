#pragma once

#include "core/Core.h"

namespace PavroKit {

/// The numbers from `Min` to `Max`, both included. Content writes `[2, 5]`, or one number for both ends.
struct FloatRange {
    ENGINE_RECORD(FloatRange);

    float GetRandomValue() const;
    /// Negated half of the time.
    float GetRandomValueAndSign() const;
    bool IsInRange(float num) const { return Min <= num && num <= Max; }
    /// Not clamped.
    float Evaluate(float percent) const { return Min + (Max - Min) * percent; }
    /// In [0, 1]; NaN when the value and both ends are equal.
    float GetNormalizedValue(float actualValue) const { return Math::Clamp01((actualValue - Min) / (Max - Min)); }

    float Min = 0;
    float Max = 0;
};

/// The same for whole numbers; `Max` is included here too.
struct IntRange {
    ENGINE_RECORD(IntRange);

    int GetRandomValue() const;
    bool IsInRange(int num) const { return Min <= num && num <= Max; }
    bool IsInRange(float num) const { return AsFloats().IsInRange(num); }
    float Evaluate(float percent) const { return AsFloats().Evaluate(percent); }
    float GetNormalizedValue(float actualValue) const { return AsFloats().GetNormalizedValue(actualValue); }
    int Length() const { return Max - Min; }

    int Min = 0;
    int Max = 0;

private:
    FloatRange AsFloats() const { return {static_cast<float>(Min), static_cast<float>(Max)}; }
};

}
