#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/LayerMask.h"
#include "engine/physics/Collider.h"

namespace Engine {

/// Whether a query finds trigger colliders. The global rule is that it does.
enum class TriggerRule { UseGlobal, Ignore, Collide };

struct CastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

/// Questions to the enabled colliders, as they stand at the moment of the call. No query allocates, and none pays for
/// colliders on layers that it masks out.
///
/// Those that fill a buffer give the number of entries written. They answer nearest first, so that a buffer that is
/// too small loses the farthest; of two equally near, the one enabled earlier comes first.
class Physics {
public:
    static constexpr Vec3 gravity{0, -9.81f, 0};

    static int OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> found, LayerMask layers,
                             TriggerRule triggers = TriggerRule::UseGlobal);
    /// `a` and `b` are the centres of the two end spheres.
    static int OverlapCapsule(Vec3 a, Vec3 b, float radius, std::span<Ref<Collider>> found, LayerMask layers,
                              TriggerRule triggers = TriggerRule::UseGlobal);
    /// A box with no size at all finds nothing.
    static int OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::span<Ref<Collider>> found,
                          LayerMask layers, TriggerRule triggers = TriggerRule::UseGlobal);

    // These give the first hit, and pass out of colliders that they start inside. `maxDistance` may be infinite.

    static std::optional<CastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers,
                                          TriggerRule triggers = TriggerRule::UseGlobal);
    static std::optional<CastHit> Linecast(Vec3 from, Vec3 to, LayerMask layers,
                                           TriggerRule triggers = TriggerRule::UseGlobal);
    static std::optional<CastHit> BoxCast(Vec3 center, Vec3 halfExtents, Quat rotation, Vec3 direction,
                                          float maxDistance, LayerMask layers,
                                          TriggerRule triggers = TriggerRule::UseGlobal);

    /// Every collider on the way. Those that the capsule starts inside are hits at distance 0.
    static int CapsuleCastAll(Vec3 a, Vec3 b, float radius, Vec3 direction, float maxDistance, std::span<CastHit> hits,
                              LayerMask layers, TriggerRule triggers = TriggerRule::UseGlobal);
};

}
