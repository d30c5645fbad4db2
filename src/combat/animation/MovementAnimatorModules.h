#pragma once

#include "combat/animation/CharacterAnimator.h"

namespace Engine {
class NavAgent;
class RigidBody;
}

namespace PavroKit::CharacterControls {

/// Writes a character's velocity, along its own axes, for a blend of forward and sideways movement.
class Motor2DBlendMovement : public CharacterAnimatorModule {
    ENGINE_TYPE(Motor2DBlendMovement, CharacterAnimatorModule);

public:
    bool UseLateUpdate() const override { return true; }

protected:
    void LateFrameUpdate() override;

private:
    /// None when there is nothing to follow.
    virtual std::optional<Vec3> LocalVelocity() const = 0;

    Engine::AnimationId forwardSpeedParam = "Forward Speed";
    Engine::AnimationId sideSpeedParam = "Side Speed";
    Engine::AnimationId absoluteSpeedParam = "Absolute Speed";
    /// The speed at which an axis reaches 1.
    float normalSpeed = 1;
    bool enableSmoothing = true;
    float lerpingSpeed = 10;
    /// Plays the animation faster when the character moves faster than its normal speed.
    bool enableOverSpeed = false;
    Engine::AnimationId animationSpeedParam = "Movement Speed Multiplier";
    float maxAnimationSpeed = 1.5f;

    float curForawrd = 0;
    float curSide = 0;
};

class NavMotor2DBlendMovement final : public Motor2DBlendMovement {
    ENGINE_TYPE(NavMotor2DBlendMovement, Motor2DBlendMovement);

protected:
    void OnInitialize() override;

private:
    std::optional<Vec3> LocalVelocity() const override;

    Ref<Engine::NavAgent> navAgent;
};

class RigidMotor2DBlendMovement final : public Motor2DBlendMovement {
    ENGINE_TYPE(RigidMotor2DBlendMovement, Motor2DBlendMovement);

protected:
    void OnInitialize() override;

private:
    std::optional<Vec3> LocalVelocity() const override;

    Ref<Engine::RigidBody> rigidbody;
};

/// Writes whether a navigation agent moves and, if asked, how fast its walk should play.
class NavMotorBasicMovement final : public CharacterAnimatorModule {
    ENGINE_TYPE(NavMotorBasicMovement, CharacterAnimatorModule);

public:
    bool UseLateUpdate() const override { return true; }

protected:
    void OnInitialize() override;
    void LateFrameUpdate() override;

private:
    Engine::AnimationId isMovingParam = "Is Moving";
    bool enableOverSpeed = false;
    float normalSpeed = 1;
    Engine::AnimationId animationSpeedParam = "Movement Speed Multiplier";
    float maxAnimationSpeed = 1.5f;

    Ref<Engine::NavAgent> navAgent;
};

/// Writes the speed of a rigid body.
class RigidMotorBasicMovement final : public CharacterAnimatorModule {
    ENGINE_TYPE(RigidMotorBasicMovement, CharacterAnimatorModule);

public:
    bool UseLateUpdate() const override { return true; }

protected:
    void OnInitialize() override;
    void LateFrameUpdate() override;

private:
    Engine::AnimationId movementSpeedParam = "Movement Speed";

    Ref<Engine::RigidBody> rigidbody;
};

/// Fades into a stopping state when a body that has been running for a while halts within one physics step.
class SuddenStopAnimation final : public CharacterAnimatorModule {
    ENGINE_TYPE(SuddenStopAnimation, CharacterAnimatorModule);

public:
    bool UseFixedUpdate() const override { return true; }

protected:
    void OnInitialize() override;
    void OnControllerStart() override;
    void PhysicsUpdate() override;

private:
    /// The loss of speed that counts as sudden.
    float deltaThreshold = 1;
    float minimumMovementDuration = 0.5f;
    Engine::AnimationId suddenStopStateName = "Run End";
    int layer = 0;
    float normalizedTransitionDuration = 0.1f;
    float normalizedTimeOffset = 0;

    Ref<Engine::RigidBody> rigidbody;
    Vec3 prevVelocity;
    float lastStationaryTime = 0;
};

}
