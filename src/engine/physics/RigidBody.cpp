/*
 * Carries a body's state between the scene and the physics steps. FinishStep takes over the
 * solver's result, ShowStride then slides an interpolated object along that step, and Position
 * goes on giving the step's end until something else moves the object.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/internal/PhysicsWorld.h"

namespace Engine {

ENGINE_DESCRIBE(RigidBody) {
    ENGINE_FIELD(mass);
    ENGINE_FIELD(useGravity);
    ENGINE_FIELD(isKinematic);
    ENGINE_FIELD(interpolate);
}

Vec3 RigidBody::Position() const {
    const Vec3 position = Owner()->Position();
    return stride && stride->shown == position ? stride->to : position;
}

void RigidBody::OnEnabled() {
    if (!isKinematic)
        Detail::PhysicsWorld::Current().Add(*this);
}

void RigidBody::OnDisabled() {
    Detail::PhysicsWorld::Current().Remove(*this);
    // A pooled body comes back at rest.
    velocity = {};
    stride.reset();
}

void RigidBody::FinishStep(Vec3 position, Vec3 solvedVelocity) {
    // Read before the object moves, because Position trusts the stride only while the object
    // stands at `shown`.
    const Vec3 from = Position();
    velocity = solvedVelocity;
    if (position != Owner()->Position())
        Owner()->SetPosition(position);
    if (interpolate)
        stride = Stride{from, position, Owner()->Position()};
}

void RigidBody::ShowStride(float share) {
    if (!stride || stride->shown != Owner()->Position())
        return;
    Owner()->SetPosition(stride->from + (stride->to - stride->from) * share);
    // Read back rather than computed, since it is later compared exactly.
    stride->shown = Owner()->Position();
}

}
