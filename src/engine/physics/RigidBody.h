#pragma once

#include "engine/scene/Component.h"

namespace Engine {

namespace Detail {
class PhysicsWorld;
}

/// Moves its object by velocity and gravity in each physics step. The colliders on and below the object stop it at
/// ground, walls and other bodies; contacts are frictionless and never turn it.
class RigidBody final : public Component {
    ENGINE_TYPE(RigidBody, Component);

public:
    /// After a step, what the contacts left of it.
    Vec3 Velocity() const { return velocity; }
    void SetVelocity(Vec3 newVelocity) { velocity = newVelocity; }

    Vec3 Position() const;
    Quat Rotation() const { return Owner()->Rotation(); }
    /// Both keep the velocity. The next step pushes the body out of whatever it was put into.
    void MovePosition(Vec3 position) { Owner()->SetPosition(position); }
    void MoveRotation(Quat rotation) { Owner()->SetRotation(rotation); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Detail::PhysicsWorld;

    /// The last step's movement, along which an interpolated object is shown until something else moves it.
    struct Stride {
        Vec3 from;
        Vec3 to;
        Vec3 shown;
    };

    bool IsSimulated() const { return IsActiveAndEnabled() && !isKinematic; }
    void FinishStep(Vec3 position, Vec3 solvedVelocity);
    void ShowStride(float share);

    float mass = 1;
    bool useGravity = true;
    /// Goes only where it is put, and is an obstacle to other bodies.
    bool isKinematic = false;
    /// Frames and steps do not keep time with each other. This shows the object between its last two steps, up to one
    /// step late, so that a camera can follow it without judder.
    bool interpolate = false;

    Vec3 velocity;
    std::optional<Stride> stride;
    uint64_t serial = 0;
};

}
