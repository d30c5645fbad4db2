#pragma once

#include "combat/motor/CharacterMotor.h"

namespace Engine {
class RigidBody;
}

namespace PavroKit::CharacterControls {

/// Sets the velocity of its object's rigid body on every physics step, also while it does not play, so that the body
/// goes on falling. It does not apply the speed multiplier.
class RigidbodyMotor final : public CharacterMotor {
    ENGINE_TYPE(RigidbodyMotor, CharacterMotor);

public:
    bool HasMovementInput() const { return Math::SqrLength(InputMotionVector) > 0.001f; }
    /// The guide while moving: typically whatever faces the look direction.
    const Ref<SceneObject>& ForwardTransform() const { return forwardTransform; }
    const Ref<Engine::RigidBody>& MyRigidbody() const { return myRB; }

    /// Drops the input and the external motion, and stops the body, though not its fall.
    void ClearMotion();

    /// Carried over from step to step; its y follows the body's.
    Vec3 BaseMotionVector;
    /// In shares of the default speed.
    Vec3 InputMotionVector;
    /// For one step only, so a module sets it from its own physics call.
    Vec3 ExternalMotionVector;
    /// The input as it was received.
    Vec3 RawInputMotionVector;

protected:
    void OnCreated() override;
    void PhysicsUpdate() override;
    void OnStop() override { ClearMotion(); }
    void OnPause() override { ClearMotion(); }

private:
    Ref<SceneObject> forwardTransform;

    Ref<Engine::RigidBody> myRB;
};

}
