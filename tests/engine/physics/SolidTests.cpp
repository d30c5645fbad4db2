/*
 * Checks what Sweep reports when one solid is moved against another. The first test shoots rays at
 * fixed shapes and compares the touch with known points and normals. The second sweeps random
 * pairs and walks the same path with Overlaps, so the two methods must agree on where contact
 * begins.
 */
#include "engine/math/Math.h"
#include "engine/physics/Solid.h"

#include <gtest/gtest.h>

#include <random>

using namespace Engine;

TEST(Solid, RaysLandExactlyOnFacesAndCurves) {
    struct Case {
        Solid target;
        Vec3 origin, direction, point, normal;
    };
    // The size is given as half extents: a centre at -0.5 and a half height of 0.5 put the top
    // face at 0.
    const Solid ground = Solid::Box({0, -0.5f, 0}, {500, 0.5f, 500}, {});
    const Solid pillar = Solid::Capsule({0, 0, 5}, {0, 2, 5}, 0.5f);
    // The first ray falls 30, so it moves 30 along x and 60 along z, from -20 to 40. The sphere is
    // hit off its middle: at x = 0.6 its surface lies sqrt(1 - 0.36) = 0.8 before the centre, at z
    // = 4.2.
    const Case cases[] = {
        {ground, {0, 30, -20}, glm::normalize(Vec3(1, -1, 2)), {30, 0, 40}, Math::Up},
        {Solid::Box({0, 0, 0}, {5, 0, 5}, {}), {1, 2, 1}, Math::Down, {1, 0, 1}, Math::Up},
        {Solid::Sphere({0, 0, 5}, 1), {0.6f, 0, 0}, Math::Forward, {0.6f, 0, 4.2f}, {0.6f, 0, -0.8f}},
        {pillar, {0, 1.5f, 0}, Math::Forward, {0, 1.5f, 4.5f}, Math::Back},
        {pillar, {0, 9, 5}, Math::Down, {0, 2.5f, 5}, Math::Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // A sphere of radius 0 serves as the ray.
        const auto touch = Solid::Sphere(c.origin, 0).Sweep(c.direction, Math::Infinity, c.target);
        ASSERT_TRUE(touch);
        EXPECT_LT(glm::distance(touch->point, c.point), 1e-3f);
        EXPECT_LT(glm::distance(touch->normal, c.normal), 1e-3f);
        EXPECT_NEAR(touch->distance, glm::distance(c.origin, c.point), 1e-3f);
    }
}

TEST(Solid, SweepsAgreeWithSteppingForEveryPairOfShapes) {
    std::mt19937 random(7);
    const auto number = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    const auto vector = [&](float low, float high) {
        return Vec3{number(low, high), number(low, high), number(low, high)};
    };
    // Upright shapes are the common case, and their parallel edges the hardest one.
    const auto shape = [&](int kind, Vec3 at, bool upright) {
        const Quat turn = upright ? Quat() : Math::FromEuler(vector(0, 360));
        if (kind == 0)
            return Solid::Sphere(at, number(0.1f, 1));
        if (kind == 1)
            return Solid::Capsule(at - turn * Math::Up, at + turn * Math::Up, number(0.1f, 1));
        return Solid::Box(at, kind == 2 ? vector(0.2f, 2) : Vec3(0.2f, 0.2f, 0.01f), turn);
    };
    const auto grown = [](Solid solid, float by) {
        solid.radius += by;
        return solid;
    };

    int hits = 0;
    for (int round = 0; round < 1600; ++round) {
        SCOPED_TRACE(round);
        // The kinds repeat every 16 rounds and this flips between those blocks, so 1600 rounds
        // give each ordered pair of kinds 50 upright and 50 turned tries.
        const bool upright = round / 16 % 2;
        const Solid mover = shape(round % 4, {0, 0, -8}, upright);
        const Solid target = shape(round / 4 % 4, vector(-1.5f, 1.5f), upright);
        const Vec3 direction = upright ? Math::Forward : glm::normalize(vector(-1, 1) - mover.center);
        const auto at = [&](float distance) {
            Solid moved = mover;
            moved.center += direction * distance;
            return moved;
        };

        const auto touch = mover.Sweep(direction, 16, target);
        const float clear = touch ? touch->distance - 0.02f : 16;
        // Walks back from just before the touch, or from the full 16 on a miss. A touch at 6.5
        // gives checks at 6.48, 6.38 and so on down to 0.08.
        for (int step = 0; step * 0.1f < clear; ++step) {
            const float distance = clear - step * 0.1f;
            ASSERT_FALSE(at(distance).Overlaps(target)) << distance;
        }
        if (touch) {
            ++hits;
            ASSERT_TRUE(grown(at(touch->distance), 0.01f).Overlaps(target));
            ASSERT_TRUE(Solid::Sphere(touch->point, 0.01f).Overlaps(target));
            // The normal must face against the motion; the small allowance is for grazing touches.
            ASSERT_LT(glm::dot(touch->normal, direction), 0.05f);
        }
    }
    // Keeps the checks on a touch from passing merely because few sweeps hit.
    EXPECT_GT(hits, 500);
}
