#pragma once

#include "engine/math/Vectors.h"

namespace Engine {

/// The launch's one source of chance. A seed gives the same draws on every platform; unseeded, each launch differs.
class Random {
public:
    static void Seed(uint64_t seed);

    /// In [0, 1].
    static float Value();
    /// Both ends included, in either order.
    static float Range(float min, float max);
    /// `max` is excluded; an empty range gives `min`.
    static int Range(int min, int max);
    /// A position in a list of `count` entries; 0 for an empty one.
    static size_t Index(size_t count);

    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
    static Quat Rotation();
};

}
