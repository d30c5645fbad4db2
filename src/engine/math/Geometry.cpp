/*
 * Holds the ray, box and rectangle tests too long for the header; boxes and rectangles are
 * combined through their corners.
 */
#include "engine/math/Geometry.h"

namespace Engine {

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = -Math::Dot(normal, ray.direction);
    if (std::abs(approach) < 1e-7f)
        return std::nullopt;
    // Both signs flip behind the plane, so either side can be hit. From 5 above a level plane,
    // straight down, this is 5 / 1.
    const float distance = SignedDistance(ray.origin) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

void Bounds::Encapsulate(const Vec3& point) {
    Encapsulate(Bounds{point, Math::Zero});
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Area::Contains(const Vec2& point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

Area Area::Intersection(const Area& other) const {
    const Vec2 min = glm::max(Min(), other.Min());
    // Raising the upper corner to at least `min` gives separate areas a size of 0, never a
    // negative one.
    return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
}

}
