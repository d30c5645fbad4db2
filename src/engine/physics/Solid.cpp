#include "engine/physics/Solid.h"

#include "engine/physics/internal/BulletMath.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Engine {

namespace {

using Detail::FromBullet;
using Detail::ToBullet;

/// A sweep has arrived once the gap is this small.
constexpr float touchGap = 5e-4f;
constexpr int maxSweepSteps = 32;

/// A solid's core as Bullet's distance solver sees it. Bullet's own box rounds its corners and cannot be flat.
class CoreShape final : public btConvexInternalShape {
public:
    explicit CoreShape(Vec3 halfExtents) {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
        m_implicitShapeDimensions = ToBullet(halfExtents);
    }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& d) const override {
        const btVector3& half = m_implicitShapeDimensions;
        return {std::copysign(half.x(), d.x()), std::copysign(half.y(), d.y()), std::copysign(half.z(), d.z())};
    }

    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* vertices,
                                                           int count) const override {
        for (int i = 0; i < count; ++i)
            vertices[i] = localGetSupportingVertexWithoutMargin(directions[i]);
    }

    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Core"; }
};

Vec3 NearestOnCore(const Solid& solid, Vec3 point) {
    const Vec3 local = glm::conjugate(solid.rotation) * (point - solid.center);
    return point + solid.rotation * (glm::clamp(local, -solid.core, solid.core) - local);
}

/// The nearest points of two cores; one and the same point where they intersect.
std::pair<Vec3, Vec3> NearestPoints(const Solid& a, const Solid& b) {
    if (a.core == Vec3())
        return {a.center, NearestOnCore(b, a.center)};
    if (b.core == Vec3())
        return {NearestOnCore(a, b.center), b.center};

    const CoreShape shapeA(a.core);
    const CoreShape shapeB(b.core);
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&shapeA, ToBullet(a.center, a.rotation), &shapeB, ToBullet(b.center, b.rotation),
                                   btVector3(1, 0, 0), result))
        return {a.center, a.center};
    return {FromBullet(result.witnesses[0]), FromBullet(result.witnesses[1])};
}

}

Solid Solid::Sphere(Vec3 center, float radius) {
    return {center, Quat(), Vec3(), std::abs(radius)};
}

Solid Solid::Capsule(Vec3 a, Vec3 b, float radius) {
    const float length = glm::distance(a, b);
    if (length < 1e-5f)
        return Sphere(a, radius);
    return {(a + b) / 2.f, Quat(Vec3(0, 1, 0), (b - a) / length), Vec3(0, length / 2, 0), std::abs(radius)};
}

Solid Solid::Box(Vec3 center, Vec3 halfExtents, Quat rotation) {
    return {center, rotation, glm::abs(halfExtents), 0};
}

Vec3 Solid::WorldExtents() const {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return glm::abs(axes[0]) * core.x + glm::abs(axes[1]) * core.y + glm::abs(axes[2]) * core.z + radius;
}

bool Solid::Overlaps(const Solid& other) const {
    const auto [mine, theirs] = NearestPoints(*this, other);
    return glm::distance(mine, theirs) <= radius + other.radius;
}

// The gap between two convex solids is a convex function of the distance travelled, so stepping to where its tangent
// reaches zero never overshoots, and lands on a flat face exactly.
std::optional<Solid::Touch> Solid::Sweep(Vec3 direction, float maxDistance, const Solid& other) const {
    Solid moved = *this;
    Touch touch{.point = center, .normal = -direction};
    for (int step = 0; step < maxSweepSteps; ++step) {
        const auto [mine, theirs] = NearestPoints(moved, other);
        const float coreGap = glm::distance(mine, theirs);
        const float gap = coreGap - radius - other.radius;
        if (step == 0 && gap <= 0) {
            touch.startedInside = true;
            return touch;
        }

        // Between cores that all but touch the direction is noise; the step before knew it better.
        if (step == 0 || coreGap > touchGap) {
            touch.normal = (mine - theirs) / coreGap;
            touch.point = theirs + touch.normal * other.radius;
        } else if (core == Vec3()) {
            touch.point = theirs;
        } else {
            touch.point = NearestOnCore(other, NearestOnCore(moved, touch.point));
        }
        if (step > 0 && gap <= touchGap)
            return touch;

        const float approach = -glm::dot(touch.normal, direction);
        if (!(approach > 1e-6f))
            return std::nullopt;
        touch.distance += gap / approach;
        if (touch.distance > maxDistance)
            return std::nullopt;
        moved.center = center + direction * touch.distance;
    }
    return std::nullopt;
}

}
