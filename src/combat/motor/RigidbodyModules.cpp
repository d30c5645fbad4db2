/*
 * Turns and steers a rigidbody character. The rotation module picks a heading from the look state
 * in each physics step and turns the body part of the way towards it. The input modules listen to
 * a stick and write the motor's input motion vectors, the slidey one anew in each frame from
 * smoothed values. All of them need a `RigidbodyMotor`, and on another motor they log an error
 * once and then stay idle.
 */
#include "combat/motor/RigidbodyModules.h"

#include "combat/input/InputCasts.h"
#include "core/logging/PavroDebugger.h"
#include "engine/physics/RigidBody.h"

namespace PavroKit::CharacterControls {

namespace {

// Gives null after logging when the motor is of another kind, so callers have to check before
// using it.
Ref<RigidbodyMotor> RequireRigidbodyMotor(const Ref<CharacterMotor>& motor, std::string_view tag) {
    const Ref<RigidbodyMotor> rbMotor = motor.As<RigidbodyMotor>();
    if (!rbMotor)
        PavroDebugger::Log(tag, fmt::format("\"{}\" only works with RigidbodyMotors.", tag), LogType::Error,
                           motor.Get());
    return rbMotor;
}

// Null covers both a missing motor and a motor without a body, so one check is enough for callers.
Engine::RigidBody* BodyOf(const Ref<RigidbodyMotor>& rbMotor) {
    return rbMotor ? rbMotor->MyRigidbody().Get() : nullptr;
}

/// None for a motion along the ground that is too slight to face.
std::optional<Vec3> IfMoving(Vec3 motion) {
    // Compares squares, so the limit is a length of 0.1. Height is left out: a body that falls
    // straight down has no heading and keeps its rotation.
    return motion.x * motion.x + motion.z * motion.z < 0.01f ? std::nullopt : std::optional(motion);
}

void TurnTowards(Engine::RigidBody& body, Vec3 heading, float rate) {
    // Height is dropped so that a target above or below doesn't tilt the body.
    const Quat goal = Math::LookRotation({heading.x, 0, heading.z});
    // Covers a share of the remaining turn, so it slows as it nears the goal: a rate of 10 and a
    // step of 0.02 s cover 0.2 of it.
    body.MoveRotation(Math::Slerp(body.Rotation(), goal, rate * Time::Delta()));
}

}

ENGINE_DESCRIBE(RBBodyRotationModule) {
    type.Menu("Rigidbody/Body Rotation (RB)");
    ENGINE_FIELD(defaultLookState);
}

void RBBodyRotationModule::OnInitialize() {
    Base::OnInitialize();
    rbMotor = RequireRigidbodyMotor(motor, "Body Rotation Module");
    // Has to follow the base call, which states the movement influence and would otherwise
    // overwrite this choice.
    lookState = defaultLookState;
}

void RBBodyRotationModule::PhysicsUpdate() {
    if (Engine::RigidBody* body = BodyOf(rbMotor))
        if (const auto heading = Heading(*body))
            TurnTowards(*body, *heading, movementDirectionLookSpeed);
}

std::optional<Vec3> RBBodyRotationModule::Heading(const Engine::RigidBody& body) const {
    switch (lookState) {
    case LookState::LookAtMovementDirection: return IfMoving(body.Velocity());
    case LookState::LookAtTargetDirection: return targetLookDirection;
    case LookState::LookAtLockedTarget:
        // Without a target there is no heading, and the body keeps its rotation.
        return lockedLookAtTarget ? std::optional(lockedLookAtTarget->Position() - body.Position()) : std::nullopt;
    // `rbMotor` is set here, because `PhysicsUpdate` asks for a heading only after it got a body
    // from it.
    case LookState::LookAtMovementInput: return IfMoving(rbMotor->InputMotionVector);
    }
    return std::nullopt;
}

ENGINE_DESCRIBE(RBPlayerInputModule) {
    ENGINE_FIELD(inputCast);
}

void RBPlayerInputModule::OnInitialize() {
    constexpr std::string_view tag = "Movement With Player Input Module";
    rbMotor = RequireRigidbodyMotor(motor, tag);
    if (rbMotor && !inputCast)
        PavroDebugger::Log(tag, "It has no input cast.", LogType::Error, motor.Get());
}

void RBPlayerInputModule::OnEnabled() {
    // Without a motor nothing is heard, which keeps `Steer` from using a null `rbMotor`.
    if (rbMotor && inputCast)
        inputCast->Performed().Add(this, &RBPlayerInputModule::OnStick);
}

void RBPlayerInputModule::OnDisabled() {
    if (inputCast)
        inputCast->Performed().Remove(this);
}

ENGINE_DESCRIBE(RBMovementWithPlayerInputModule) {
    type.Menu("Rigidbody/Movement - Player Input (RB)");
}

ENGINE_DESCRIBE(RBSlideyMovementWithPlayerInputModule) {
    type.Menu("Rigidbody/Slidey Movement - Player Input (RB)");
    ENGINE_FIELD(rotationCatchUpSpeed);
    ENGINE_FIELD(anuglarVelocityUpSpeed);
    ENGINE_FIELD(movementCatchUpSpeed);
}

void RBSlideyMovementWithPlayerInputModule::FrameUpdate() {
    Engine::RigidBody* body = BodyOf(rbMotor);
    if (!body)
        return;

    // The stick's value is approached gradually, so after a release the character coasts to a stop
    // rather than halting at once.
    curMovementDir = Math::Lerp(curMovementDir, curInput, movementCatchUpSpeed * Time::Delta());

    const Vec3 facing = motor->Owner()->Forward();
    // At 250 degrees per second, a frame of 0.02 s allows 5 degrees.
    const float maxTurn = anuglarVelocityUpSpeed * Time::Delta();
    const float turn = Math::Clamp(Math::SignedAngle(facing, curInput, Math::Up), -maxTurn, maxTurn);
    // The direction comes from the facing, swung towards the stick by at most `maxTurn`, and only
    // the length comes from the lagging vector. With the stick pulled backwards, the character
    // therefore curves round instead of reversing.
    Steer(Math::AngleAxis(turn, Math::Up) * facing * Math::Length(curMovementDir));

    // A stick pushed by no more than 0.1 leaves the rotation alone, so a released stick keeps the
    // last facing.
    if (Math::SqrLength(curInput) > 0.01f)
        TurnTowards(*body, curInput, rotationCatchUpSpeed);
}

void RBSlideyMovementWithPlayerInputModule::OnDisabled() {
    Base::OnDisabled();
    // It will not hear the stick being released.
    curInput = curMovementDir = Math::Zero;
}

}
