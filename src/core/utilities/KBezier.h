#pragma once

#include "core/Core.h"

namespace PavroKit {

/// The arc that lobbed shots, jumps and drops fly along.
class KBezier {
public:
    /// `t` is clamped to [0, 1]; NaN counts as 0.
    static Vec3 GetPointOnQuadraticCurve(float t, Vec3 p1, Vec3 p2, Vec3 p3) {
        t = t > 0 ? std::min(t, 1.f) : 0;
        const float rest = 1 - t;
        return rest * rest * p1 + 2 * rest * t * p2 + t * t * p3;
    }
};

}
