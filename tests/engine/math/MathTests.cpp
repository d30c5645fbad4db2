/*
 * Pins down the results of the math library at its edges, with plain values and no app. Most
 * checks are tables of input and expected output: rounding, wrapping angles, Euler order,
 * degenerate vectors, curves and colours. Random numbers are tested for a fixed sequence per seed
 * as well as for their ranges.
 */
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Geometry.h"
#include "engine/math/Hash.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Engine::Math;

// Compares by distance, so the error of all three axes counts together. A NaN makes the comparison
// false and thus fails.
testing::AssertionResult Near(const Vec3& actual, const Vec3& expected) {
    if (Distance(actual, expected) < 1e-3f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(Math, RoundsHalfToEvenAndConvertsAnyFloat) {
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. NaN becomes 0 and values too
    // large for an int stop at its limits.
    const std::pair<float, int> cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {NAN, 0}, {3e9f, INT32_MAX}, {-Infinity, INT32_MIN}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundToInt(value), rounded) << value;
    EXPECT_EQ(ToInt(-1.9f), -1);
    // With the bounds the wrong way round the lower one is tested first: 1 is below 5 and gives 5,
    // while 6 is not, but is above 3 and gives 3.
    EXPECT_EQ(Clamp(1, 5, 3), 5);
    EXPECT_EQ(Clamp(6, 5, 3), 3);
    EXPECT_EQ(Clamp(0.5f, 0, 1), 0.5f);
}

TEST(Math, AnglesWrap) {
    EXPECT_EQ(Repeat(-1, 3), 2);
    // The value runs up to 3 and back: 5 is 2 past the turn, which leaves 1.
    EXPECT_EQ(PingPong(5, 3), 1);
    EXPECT_EQ(DeltaAngle(350, 10), 20);
    // The short way from 10 to 350 is -20 degrees, and half of it ends at 0.
    EXPECT_EQ(LerpAngle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(SignedAngle(Forward, Right, Up), 90);
    EXPECT_FLOAT_EQ(SignedAngle(Vec2(0, 1), Vec2(1, 0)), -90);
}

TEST(Math, EulerAnglesApplyZThenXThenYAndReadBack) {
    EXPECT_TRUE(Near(FromEuler(0, 90, 0) * Forward, Right));
    EXPECT_TRUE(Near(FromEuler(90, 0, 0) * Forward, Down));
    // Z turns Right to Up, X turns Up to Forward, and Y turns Forward back to Right. Another order
    // would end elsewhere.
    EXPECT_TRUE(Near(FromEuler(90, 90, 90) * Right, Right));

    // Angles read back lie from 0 up to 360. With a pitch of 90 degrees up or down, Y and Z turn
    // about the same axis, so the roll is folded into the yaw: 40 and 10 read back as 50 and 0.
    const std::pair<Vec3, Vec3> cases[] = {{{10, 200, 30}, {10, 200, 30}}, {{-10, -90, -1}, {350, 270, 359}},
                                           {{0, 360, 0}, {0, 0, 0}},       {{90, 40, 0}, {90, 40, 0}},
                                           {{-90, 40, 10}, {270, 50, 0}},  {{0, 180, 0}, {0, 180, 0}}};
    for (const auto& [written, read] : cases)
        EXPECT_TRUE(Near(ToEuler(FromEuler(written)), read));
}

TEST(Math, DegenerateDirectionsGiveSoundRotations) {
    EXPECT_EQ(Normalized(Vec3(1e-5f, 0, 0)), Zero);
    EXPECT_EQ(LookRotation(Zero), Identity);
    for (const Vec3& direction : {Up, Down, Back, Forward, Normalized(Vec3(1, 2, -3))}) {
        EXPECT_TRUE(Near(LookRotation(direction) * Forward, direction));
        // Opposite directions leave the axis of the turn open, and their cross product is zero, so
        // this needs an answer of its own.
        EXPECT_TRUE(Near(FromToRotation(direction, -direction) * direction, -direction));
    }
    EXPECT_TRUE(Near(LookRotation(Back) * Up, Up));
    // Direction and length are blended apart: lengths 1 and 3 meet at 2.
    EXPECT_TRUE(Near(Slerp(Forward, Back * 3.0f, 0.5f), Right * 2.0f));
}

TEST(Math, StepsTakeTheShortWayAndNeverOvershoot) {
    // A yaw of 270 is 90 degrees the other way, so a step of 30 reads 330 and half the way reads
    // 315. A step of 100 exceeds the 90 left and must give exactly the target.
    const Quat target = FromEuler(0, 270, 0);
    EXPECT_TRUE(Near(ToEuler(RotateTowards(Identity, target, 30)), {0, 330, 0}));
    EXPECT_TRUE(Near(ToEuler(Lerp(Identity, target, 0.5f)), {0, 315, 0}));
    EXPECT_EQ(RotateTowards(Identity, target, 100), target);
    EXPECT_EQ(MoveTowards(Zero, Right, 5), Right);

    // SmoothDamp keeps its state in velocity, which has to be carried from call to call. The 120
    // frames make two seconds.
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const float next = SmoothDamp(value, 10, velocity, 0.2f, 1 / 60.0f);
        ASSERT_TRUE(next >= value && next <= 10);
        value = next;
    }
    EXPECT_NEAR(value, 10, 1e-3f);
}

TEST(Geometry, RaysMeetPlanesOnlyAhead) {
    const Plane ground(Up, {0, 1, 0});
    // The plane lies at y = 1, so the distance is 4. The direction of length 3 does not change it,
    // as a ray's distance is in world units.
    EXPECT_EQ(ground.Raycast({{0, 5, 0}, Down * 3.0f}), 4);
    EXPECT_EQ(ground.Raycast({{0, -5, 0}, Up}), 6);
    EXPECT_FALSE(ground.Raycast({{0, 5, 0}, Up}));
    EXPECT_FALSE(ground.Raycast({{0, 5, 0}, Right}));
}

TEST(Curve, FollowsItsTangentsAndIsFlatOutsideItsKeys) {
    // The keys are given out of order on purpose, each as time, value, incoming and outgoing
    // tangent. Between 0 and 1 the tangents 4 and -4 give 4t(1 - t), which is 0.75 at 0.25. The
    // infinite tangent holds the value 0 until time 2, where it jumps to 1.
    const Curve curve({{2, 1, Infinity, 0}, {0, 0, 0, 4}, {1, 0, -4, 0}});
    const std::pair<float, float> cases[] = {{-1, 0}, {0.25f, 0.75f}, {0.5f, 1}, {1.9f, 0}, {2, 1}, {9, 1}};
    for (const auto& [time, value] : cases)
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    EXPECT_EQ(Curve::Linear(0, 0, 1, 1).Evaluate(0.3f), 0.3f);
    EXPECT_EQ(Curve().Evaluate(1), 0);
}

TEST(Color, HexGoesBothWays) {
    EXPECT_EQ(Color::FromHex("#1a2B3c80").value().ToHexRgba(), "1A2B3C80");
    EXPECT_EQ(Color::Parse("#f00"), Color::Red);
    // Channels are clamped before they are written: 2 becomes FF, -1 becomes 00, and 0.5 rounds up
    // to 80.
    EXPECT_EQ((Color{2, -1, 0.5f}).ToHexRgb(), "FF0080");
    // "#-10000" has the right length, but a number parser that accepts a sign would let it
    // through.
    for (const char* bad : {"", "#12345", "#gg0000", "#-10000", "f00"})
        EXPECT_FALSE(Color::Parse(bad)) << bad;
}

TEST(Random, ASeedFixesTheDrawsAndRangesKeepTheirEnds) {
    Random::Seed(5489);
    // The expected 30 is the remainder of that first output divided by 1000.
    EXPECT_EQ(Random::Range(0, 1000), 30) << "the generator's first output is 14514284786278117030";

    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        // For ints the upper end is left out, so 2 is never drawn.
        drawn.insert(Random::Range(-1, 2));
        // Ends in the wrong order still give a value between 1 and 3.
        EXPECT_NEAR(Random::Range(3.0f, 1.0f), 2, 1);
        EXPECT_LE(Length(Random::InsideUnitSphere()), 1);
        // The span of this range does not fit an int, so the call tests the arithmetic and its
        // result is ignored.
        Random::Range(INT32_MIN, INT32_MAX);
    }
    EXPECT_EQ(drawn, (std::set{-1, 0, 1}));
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(StringHash, NeverChanges) {
    // The cast is needed because the hash is a signed int and this value lies above the largest
    // one.
    EXPECT_EQ(StringHash("foobar"), static_cast<int>(0xBF9CF968));
}

}
