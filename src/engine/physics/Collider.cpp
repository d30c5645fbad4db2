/*
 * Enabled colliders are listed in the physics world's index, which is told when their owner's
 * placement or layer changes. Each shape works out its world solid from the owner's current
 * transform on every call.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

using Detail::PhysicsWorld;

ENGINE_DESCRIBE(Collider) {
    ENGINE_FIELD(center);
    ENGINE_FIELD(isTrigger);
}

void Collider::OnCreated() {
    WatchOwner({ObjectChange::WorldPlacement, ObjectChange::Layer});
}

void Collider::OnEnabled() {
    PhysicsWorld::Current().colliders.Add(*this);
}

void Collider::OnDisabled() {
    PhysicsWorld::Current().colliders.Remove(*this);
}

void Collider::OnOwnerChanged(ObjectChange) {
    if (entry.serial)
        PhysicsWorld::Current().colliders.NoteChange(*this);
}

ENGINE_DESCRIBE(BoxCollider) {
    ENGINE_FIELD(size);
}

Solid BoxCollider::WorldSolid() const {
    return Solid::Box(WorldCenter(), size * Owner()->WorldScale() / 2.f, Owner()->Rotation());
}

ENGINE_DESCRIBE(SphereCollider) {
    ENGINE_FIELD(radius);
}

Solid SphereCollider::WorldSolid() const {
    const Vec3 scale = glm::abs(Owner()->WorldScale());
    return Solid::Sphere(WorldCenter(), radius * std::max({scale.x, scale.y, scale.z}));
}

ENGINE_DESCRIBE(CapsuleCollider) {
    ENGINE_FIELD(radius);
    ENGINE_FIELD(height);
}

Solid CapsuleCollider::WorldSolid() const {
    const Vec3 scale = glm::abs(Owner()->WorldScale());
    const float worldRadius = std::abs(radius) * std::max(scale.x, scale.z);
    // Half the height less the round cap: height 2 and radius 0.5 at scale 1 give 0.5. A radius of
    // 1.5 would give -0.5, so it is held at 0 and the capsule becomes a sphere.
    const float halfLine = std::max(0.f, height * scale.y / 2 - worldRadius);
    return {WorldCenter(), Owner()->Rotation(), Vec3(0, halfLine, 0), worldRadius};
}

}
