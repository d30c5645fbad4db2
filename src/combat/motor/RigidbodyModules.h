#pragma once

#include "combat/motor/BodyRotationModule.h"
#include "combat/motor/RigidbodyMotor.h"

namespace PavroKit::InputSystem {
class Vector2InputCast;
}

namespace PavroKit::CharacterControls {

/// Turns the body of a `RigidbodyMotor` about the up axis.
class RBBodyRotationModule final : public BodyRotationModule {
    ENGINE_TYPE(RBBodyRotationModule, BodyRotationModule);

public:
    bool UseFixedUpdate() const override { return true; }

protected:
    void OnInitialize() override;
    void PhysicsUpdate() override;

private:
    /// None keeps the rotation.
    std::optional<Vec3> Heading(const Engine::RigidBody& body) const;

    /// Holds only until the first lock or look direction.
    LookState defaultLookState = LookState::LookAtMovementDirection;

    Ref<RigidbodyMotor> rbMotor;
};

/// The base of the modules that steer a `RigidbodyMotor` by a stick, which they hear only while enabled.
class RBPlayerInputModule : public CharacterMotorModule {
    ENGINE_TYPE(RBPlayerInputModule, CharacterMotorModule);

protected:
    void OnInitialize() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// `input` lies on the ground.
    virtual void OnInput(Vec3 input) = 0;
    void Steer(Vec3 motion) const { rbMotor->InputMotionVector = rbMotor->RawInputMotionVector = motion; }

    Ref<RigidbodyMotor> rbMotor;

private:
    void OnStick(Vec2 stick) { OnInput({stick.x, 0, stick.y}); }

    Ref<InputSystem::Vector2InputCast> inputCast;
};

/// Moves exactly as the stick says.
class RBMovementWithPlayerInputModule final : public RBPlayerInputModule {
    ENGINE_TYPE(RBMovementWithPlayerInputModule, RBPlayerInputModule);

protected:
    void OnInput(Vec3 input) override { Steer(input); }
};

/// Moves with inertia: along the body's facing, which turns after the stick, at a speed that lags behind it.
class RBSlideyMovementWithPlayerInputModule final : public RBPlayerInputModule {
    ENGINE_TYPE(RBSlideyMovementWithPlayerInputModule, RBPlayerInputModule);

public:
    bool UseUpdate() const override { return true; }

protected:
    void OnInput(Vec3 input) override { curInput = input; }
    void FrameUpdate() override;
    void OnDisabled() override;

private:
    float rotationCatchUpSpeed = 10;
    /// Degrees per second.
    float anuglarVelocityUpSpeed = 250;
    float movementCatchUpSpeed = 10;

    Vec3 curInput;
    Vec3 curMovementDir;
};

}
