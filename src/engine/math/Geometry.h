#pragma once

#include "engine/math/Math.h"

namespace Engine {

/// A half-line. The constructor makes `direction` one unit long.
struct Ray {
    Vec3 origin;
    Vec3 direction = Math::Forward;

    Ray() = default;
    Ray(const Vec3& origin, const Vec3& direction) : origin(origin), direction(Math::Normalized(direction)) {}

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

/// An endless plane: the points whose dot product with `normal` is `height`.
struct Plane {
    Vec3 normal = Math::Up;
    float height = 0;

    Plane() = default;
    Plane(const Vec3& facing, const Vec3& point) : normal(Math::Normalized(facing)), height(Math::Dot(normal, point)) {}

    /// Positive on the side that the normal faces.
    float SignedDistance(const Vec3& point) const { return Math::Dot(normal, point) - height; }
    Vec3 ClosestPoint(const Vec3& point) const { return point - normal * SignedDistance(point); }
    /// How far along the ray the plane lies; nothing when the ray runs parallel to it or away from it.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// A box along the world's axes. Its faces count as inside.
struct Bounds {
    Vec3 center;
    Vec3 size;

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, max - min}; }

    Vec3 Extents() const { return size * 0.5f; }
    Vec3 Min() const { return center - Extents(); }
    Vec3 Max() const { return center + Extents(); }

    bool Contains(const Vec3& point) const { return ClosestPoint(point) == point; }
    Vec3 ClosestPoint(const Vec3& point) const { return glm::clamp(point, Min(), Max()); }

    /// Grows just enough to hold the point or box.
    void Encapsulate(const Vec3& point);
    void Encapsulate(const Bounds& other);

    bool operator==(const Bounds&) const = default;
};

/// A rectangle in the plane, given by its lowest corner and its size. Its upper edges count as outside.
struct Area {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Area FromMinMax(const Vec2& min, const Vec2& max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return Min() + Size() * 0.5f; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    bool Contains(const Vec2& point) const;
    bool Overlaps(const Area& other) const { return !Intersection(other).IsEmpty(); }
    /// The part that both cover; empty when there is none.
    Area Intersection(const Area& other) const;

    bool operator==(const Area&) const = default;
};

}
