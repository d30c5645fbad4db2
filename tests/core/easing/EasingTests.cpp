/*
 * Checks the easing curves against a table of expected values at 0.3 and 0.8 and at both ends,
 * then the integer and float ranges for drawing, containment, evaluation and normalizing.
 */
#include "core/easing/Easing.h"
#include "core/easing/Ranges.h"
#include "kit/TestApp.h"

namespace PavroKit {
namespace {

TEST(Easing, EveryCurveRunsFromZeroToOneThroughItsKnownValues) {
    using enum MotionType;
    const struct {
        MotionType type;
        double early, late;
    } curves[]{
        {Custom, 0.30000, 0.80000},         {Linear, 0.30000, 0.80000},           {EaseIn, 0.02700, 0.51200},
        {EaseOut, 0.65700, 0.99200},        {EaseInOut, 0.10800, 0.96800},        {EaseInBack, -0.06750, 0.32000},
        {EaseOutBack, 0.87750, 1.04000},    {EaseInOutBack, -0.05670, 1.07780},   {EaseInElastic, -0.00632, -0.20225},
        {EaseOutElastic, 1.10113, 1.00316}, {EaseInOutElastic, 0.00966, 0.99759}, {EaseInBounce, 0.06937, 0.69750},
        {EaseOutBounce, 0.68062, 0.94000},  {EaseInOutBounce, 0.04500, 0.88625},
    };
    for (const auto& [type, early, late] : curves) {
        SCOPED_TRACE(Engine::EnumName(type));
        // The 3 acts as the exponent of the plain ease curves: EaseIn gives 0.3^3 = 0.027, and
        // EaseOut gives 1 - 0.7^3 = 0.657.
        const EasingType easing{type, EaseInOutParameters{3}};
        EXPECT_NEAR(MotionFormulas::GetEaseFloat(0, easing), 0, 1e-6);
        EXPECT_NEAR(MotionFormulas::GetEaseFloat(0.3f, easing), early, 2e-5);
        EXPECT_NEAR(MotionFormulas::GetEaseFloat(0.8f, easing), late, 2e-5);
        EXPECT_NEAR(MotionFormulas::GetEaseFloat(1, easing), 1, 1e-6);
    }
    // A value that matches none of the curves in the table yields 0 instead of falling back to a
    // linear 0.5.
    EXPECT_EQ(MotionFormulas::GetEaseFloat(0.5f, static_cast<MotionType>(14), {}), 0);
}

TEST(Ranges, IncludeBothEndsAndClampOnlyWhenNormalizing) {
    Testing::TestApp app;
    std::set<int> draws;
    // Sixty draws make it very unlikely that one of three values is missed by chance.
    for (int i = 0; i < 60; ++i)
        draws.insert(IntRange{1, 3}.GetRandomValue());
    EXPECT_EQ(draws, (std::set{1, 2, 3}));
    // The argument is not cut down to 3 before the comparison.
    EXPECT_FALSE(IntRange(1, 3).IsInRange(3.5f));
    EXPECT_EQ(IntRange(1, 3).GetNormalizedValue(2), 0.5f);

    // Evaluate extrapolates, 2 + 1.5 * 3 = 6.5, while normalizing 6 would give 4/3 and is clamped
    // to 1.
    EXPECT_EQ(FloatRange(2, 5).Evaluate(1.5f), 6.5f);
    EXPECT_EQ(FloatRange(2, 5).GetNormalizedValue(6), 1);
    // An empty span divides zero by zero, and the NaN survives the clamp.
    EXPECT_TRUE(std::isnan(FloatRange(2, 2).GetNormalizedValue(2)));
}

}
}
