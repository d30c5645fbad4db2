#pragma once

#include "engine/math/Vectors.h"

namespace Engine {

/// A convex volume placed in the world: every point within `radius` of a box, its core. A sphere's core is a point, a
/// capsule's a line along y, and a box has no radius, so one set of tests serves every collider and every query.
struct Solid {
    /// Where a swept solid first meets another. The point and the normal are on the one that stands still.
    struct Touch {
        float distance = 0;
        Vec3 point;
        Vec3 normal;
        /// The two overlapped from the start; the normal then just opposes the motion.
        bool startedInside = false;
    };

    static Solid Sphere(Vec3 center, float radius);
    /// `a` and `b` are the centres of the two end spheres.
    static Solid Capsule(Vec3 a, Vec3 b, float radius);
    static Solid Box(Vec3 center, Vec3 halfExtents, Quat rotation);

    /// Half the size of the smallest world-aligned box around it.
    Vec3 WorldExtents() const;
    bool Overlaps(const Solid& other) const;
    /// Moves a copy along the unit vector `direction` until it meets `other`.
    std::optional<Touch> Sweep(Vec3 direction, float maxDistance, const Solid& other) const;

    Vec3 center;
    Quat rotation;
    Vec3 core; ///< Half extents.
    float radius = 0;
};

}
