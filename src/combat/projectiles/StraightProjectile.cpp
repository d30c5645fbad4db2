/*
 * Moves a projectile forward each frame, then casts its hit boxes over the way just covered and
 * passes what they meet to the shared impact code. `lastPosition` links one frame's sweep to the
 * next. Two collider fields carry the struck collider over into a flight that is restarted from
 * within an impact.
 */
#include "combat/projectiles/StraightProjectile.h"

#include "combat/projectiles/HitQueries.h"

namespace PavroKit::Weaponry {

namespace {

// Sweep shortens its overhang by this, so that the slice's outer faces meet the ends of the box.
constexpr float sliceHalfDepth = 0.01f;

}

ENGINE_DESCRIBE(StraightProjectile) {
    ENGINE_FIELD(speed);
    ENGINE_FIELD(despawnAfterFlyingDelay);
    ENGINE_FIELD(initialDetectionBackDistance);
    ENGINE_FIELD(hitTriggers);
    ENGINE_FIELD(damageableLayers);
    ENGINE_FIELD(damageableHitBox);
    ENGINE_FIELD(obstacleLayers);
    ENGINE_FIELD(obstacleHitBox);
}

void StraightProjectile::OnInitialize() {
    Base::OnInitialize();
    lastPosition = Owner()->Position() - Owner()->Forward() * initialDetectionBackDistance;
    // During an impact this takes over the collider being struck; at an ordinary launch it yields
    // none.
    reboundedFrom = std::exchange(struckCollider, nullptr);
    DespawnAfter(despawnAfterFlyingDelay);
}

void StraightProjectile::FrameUpdate() {
    if (!isActive)
        return;

    SceneObject& self = *Owner();
    self.SetPosition(self.Position() + self.Forward() * (speed * Time::Delta()));

    // Obstacles are looked for only when the target sweep finds nothing.
    if (const auto hit = Sweep(damageableHitBox, damageableLayers.Value()))
        Strike(*hit);
    else if (const auto obstacle = Sweep(obstacleHitBox, obstacleLayers.Value()))
        FoundTarget(nullptr, obstacle->point, obstacle->normal);
    // Moved on only after both sweeps, so the next one starts where this one ended.
    lastPosition = self.Position();
}

void StraightProjectile::Strike(const Engine::CastHit& hit) {
    const auto actor = ComponentProvider::GetComponent<PavroActor>(hit.collider->Owner());
    if (!actor || hit.collider == reboundedFrom)
        return;

    struckCollider = hit.collider;
    FoundTarget(actor->GetCachedComponent<Healthies::Healthy>(), hit.point, hit.normal);
    // Otherwise the next ordinary launch would take this collider for one it had bounced off, and
    // ignore it.
    struckCollider = nullptr;
}

// A thin slice of the box is cast from the box's tail at the last position to its nose at the present one.
std::optional<Engine::CastHit> StraightProjectile::Sweep(const Engine::Bounds& hitBox, LayerMask layers) const {
    const Vec3 extents = hitBox.Extents();
    const Vec3 facing = Owner()->Forward();
    // With a half depth of 0.5 this is 0.49. A move from 0 to 0.6 is then cast from -0.49 to 1.09,
    // and the slice covers -0.5 to 1.1.
    const Vec3 overhang = facing * (extents.z - sliceHalfDepth);
    const Vec3 start = lastPosition - overhang;
    const Vec3 end = Owner()->Position() + overhang;

    const auto cast = [&, distance = Math::Distance(start, end)](Vec3 from, Vec3 direction) {
        return Engine::Physics::BoxCast(from, {extents.x, extents.y, sliceHalfDepth}, Owner()->Rotation(), direction,
                                        distance, layers, TriggerRuleFor(hitTriggers));
    };
    // A cast misses what it starts inside, so the way is also tried backwards.
    const auto hit = cast(start, facing);
    return hit ? hit : cast(end, -facing);
}

}
