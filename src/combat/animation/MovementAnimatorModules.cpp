/*
 * Reads the velocity of a navigation agent or a rigid body and turns it into animator parameters
 * or a state change. The mover is looked up on the actor at initialization, and a module that
 * finds none writes nothing. The two blend modules share one late update and differ only in where
 * their velocity comes from. The sudden stop works in the physics step instead, comparing each
 * velocity with the one before.
 */
#include "combat/animation/MovementAnimatorModules.h"

#include "engine/navigation/NavAgent.h"
#include "engine/physics/RigidBody.h"

namespace PavroKit::CharacterControls {

namespace {

// Compared with squared lengths, which saves a root: 0.01 stands for a speed of 0.1.
constexpr float stillSqrSpeed = 0.01f;

template <class Mover>
std::optional<Vec3> LocalVelocityOf(const Ref<Mover>& mover) {
    // Turns the velocity into the owner's own axes, where z is read as forward and x as sideways.
    return mover ? std::optional(mover->Owner()->InverseTransformDirection(mover->Velocity())) : std::nullopt;
}

}

ENGINE_DESCRIBE(Motor2DBlendMovement) {
    ENGINE_FIELD(forwardSpeedParam).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(sideSpeedParam).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(absoluteSpeedParam).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(normalSpeed);
    ENGINE_FIELD(enableSmoothing);
    ENGINE_FIELD(lerpingSpeed);
    ENGINE_FIELD(enableOverSpeed);
    ENGINE_FIELD(animationSpeedParam).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(maxAnimationSpeed);
}

void Motor2DBlendMovement::LateFrameUpdate() {
    const auto localVelocity = LocalVelocity();
    if (!localVelocity)
        return;

    // Moves an axis towards its share of the normal speed, which must not be zero. With
    // normalSpeed 4, a speed of 2 has the goal 0.5; at lerpingSpeed 10, a frame of 0.02 seconds
    // closes a fifth of the gap.
    const auto follow = [this](float axis, float speed) {
        const float goal = speed / normalSpeed;
        return enableSmoothing ? Math::Lerp(axis, goal, lerpingSpeed * Time::Delta()) : goal;
    };
    curForawrd = follow(curForawrd, localVelocity->z);
    curSide = follow(curSide, localVelocity->x);

    // Only the written values are limited. The stored axes may pass 1, which the over-speed step
    // below relies on.
    animator->SetFloat(forwardSpeedParam, Math::Clamp(curForawrd, -1.f, 1.f));
    animator->SetFloat(sideSpeedParam, Math::Clamp(curSide, -1.f, 1.f));
    animator->SetFloat(absoluteSpeedParam, Math::Length(Vec2(localVelocity->x, localVelocity->z)));

    if (enableOverSpeed) {
        // With a maximum of 1.5, an axis of 1.2 gives 1.2, one of 2 gives 1.5 and one of 0.4 gives
        // 1, so this never slows the animation.
        const float fastestAxis = std::max(std::abs(curForawrd), std::abs(curSide));
        animator->SetFloat(animationSpeedParam, std::max(1.f, std::min(maxAnimationSpeed, fastestAxis)));
    }
}

ENGINE_DESCRIBE(NavMotor2DBlendMovement) {
    type.Menu("Motor/Navigation Agent/Two Dimensional Movement (Nav)");
}

void NavMotor2DBlendMovement::OnInitialize() {
    navAgent = FindOnActor<Engine::NavAgent>();
}

std::optional<Vec3> NavMotor2DBlendMovement::LocalVelocity() const {
    return LocalVelocityOf(navAgent);
}

ENGINE_DESCRIBE(RigidMotor2DBlendMovement) {
    type.Menu("Motor/Rigidbody/Two Dimensional Movement (RB)");
}

void RigidMotor2DBlendMovement::OnInitialize() {
    rigidbody = FindOnActor<Engine::RigidBody>();
}

std::optional<Vec3> RigidMotor2DBlendMovement::LocalVelocity() const {
    return LocalVelocityOf(rigidbody);
}

ENGINE_DESCRIBE(NavMotorBasicMovement) {
    type.Menu("Motor/Navigation Agent/Basic Movement");
    ENGINE_FIELD(isMovingParam).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(enableOverSpeed);
    ENGINE_FIELD(normalSpeed);
    ENGINE_FIELD(animationSpeedParam).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(maxAnimationSpeed);
}

void NavMotorBasicMovement::OnInitialize() {
    navAgent = FindOnActor<Engine::NavAgent>();
}

void NavMotorBasicMovement::LateFrameUpdate() {
    if (!navAgent)
        return;

    const Vec3 velocity = navAgent->Velocity();
    // An agent crossing an off-mesh link counts as moving whatever its velocity, and its pace is
    // then the maximum.
    const bool onLink = navAgent->IsOnOffMeshLink();
    const bool moving = onLink || Math::SqrLength(velocity) > stillSqrSpeed;
    animator->SetBool(isMovingParam, moving);

    // While the agent stands still the multiplier keeps its last value. When it moves, a pace of
    // 0.2 is raised to 0.5, so a slow walk does not nearly freeze.
    if (moving && enableOverSpeed) {
        const float pace = onLink ? maxAnimationSpeed : std::abs(Math::Length(velocity) / normalSpeed);
        animator->SetFloat(animationSpeedParam, std::max(std::min(maxAnimationSpeed, pace), 0.5f));
    }
}

ENGINE_DESCRIBE(RigidMotorBasicMovement) {
    type.Menu("Motor/Rigidbody/Basic Movement (RB)");
    ENGINE_FIELD(movementSpeedParam).Asks(Engine::AnimatorNames::parameters);
}

void RigidMotorBasicMovement::OnInitialize() {
    rigidbody = FindOnActor<Engine::RigidBody>();
}

void RigidMotorBasicMovement::LateFrameUpdate() {
    if (rigidbody)
        animator->SetFloat(movementSpeedParam, Math::Length(rigidbody->Velocity()));
}

ENGINE_DESCRIBE(SuddenStopAnimation) {
    type.Menu("Motor/Rigidbody/Sudden Stop Animation");
    ENGINE_FIELD(deltaThreshold);
    ENGINE_FIELD(minimumMovementDuration);
    ENGINE_FIELD(suddenStopStateName).Asks(Engine::AnimatorNames::states);
    ENGINE_FIELD(layer);
    ENGINE_FIELD(normalizedTransitionDuration);
    ENGINE_FIELD(normalizedTimeOffset);
}

void SuddenStopAnimation::OnInitialize() {
    rigidbody = FindOnActor<Engine::RigidBody>();
}

// Starts from the real velocity, so that the first physics step has a true value to compare with.
void SuddenStopAnimation::OnControllerStart() {
    if (rigidbody)
        prevVelocity = rigidbody->Velocity();
}

void SuddenStopAnimation::PhysicsUpdate() {
    if (!rigidbody)
        return;

    const Vec3 velocity = rigidbody->Velocity();
    if (Math::SqrLength(velocity) < stillSqrSpeed) {
        // With a threshold of 1, falling from a speed of 3 to 0 in one step is sudden, as 9 > 1. A
        // body that brakes by 0.5 a step never gets there.
        const bool sudden = Math::SqrDistance(velocity, prevVelocity) > deltaThreshold * deltaThreshold;
        if (sudden && Time::Now() > lastStationaryTime + minimumMovementDuration)
            animator->CrossFade(suddenStopStateName, normalizedTransitionDuration, layer, normalizedTimeOffset);
        // Renewed on every still step, so the time since then is how long the body has been
        // moving. It must follow the check above, which would otherwise measure no time at all.
        lastStationaryTime = Time::Now();
    }
    prevVelocity = velocity;
}

}
