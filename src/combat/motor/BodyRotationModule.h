/*
 * Declares the part of body rotation that settles who decides the facing, apart from how the body
 * turns. Controllers ask under an ID of their own and withdraw with the same ID. Subclasses read
 * the protected state and may override the hooks, which run after the state influences have been
 * updated.
 */
#pragma once

#include "combat/motor/CharacterMotor.h"

namespace PavroKit::CharacterControls {

// The numbers are ranks as well as names, because `activeStateInfluences` compares them with
// `std::greater`. Reordering them changes which request wins.
enum class LookState {
    LookAtMovementDirection = 0,
    LookAtTargetDirection = 1,
    LookAtLockedTarget = 2,
    LookAtMovementInput = 3,
};

/// Decides where a character faces: a locked target outranks a look direction, which outranks its movement. Among
/// targets, and among directions, the newest wins. Subclasses do the turning.
class BodyRotationModule : public CharacterMotorModule {
    ENGINE_TYPE(BodyRotationModule, CharacterMotorModule);

public:
    void LockAtTarget(std::string_view controllerID, Ref<SceneObject> target);
    void UnlockTarget(std::string_view controllerID);
    void SetLookingInDirection(std::string_view controllerID, Vec3 direction);
    void UnsetLookingAtDirection(std::string_view controllerID);

protected:
    BodyRotationModule() = default;

    // An override has to call this one, or the movement influence is never stated.
    void OnInitialize() override;

    virtual void OnLockAtTarget() {}
    virtual void OnLockAtTargetChanged() {}
    virtual void OnUnlockTarget() {}
    virtual void OnStartLookingAtDirection() {}
    virtual void OnStopLookingAtDirection() {}

    /// The share of the remaining turn that it makes per second.
    float movementDirectionLookSpeed = 10;

    // Written by the state receiver's callbacks. A value that a subclass sets itself lasts until
    // the next of those calls.
    LookState lookState = LookState::LookAtMovementDirection;
    Ref<SceneObject> lockedLookAtTarget;
    Vec3 targetLookDirection;

private:
    void ApplyState(LookState state) { lookState = state; }
    void ClearState() { lookState = LookState::LookAtMovementDirection; }
    void ApplyTarget(const Ref<SceneObject>& target);
    void ClearTarget();
    void ApplyDirection(Vec3 direction);
    void ClearDirection();

    // The highest state wins. With a direction (1) and a lock (2) both held, the state is 2, and
    // unlocking brings it back to 1.
    InfluenceReceiver<LookState> activeStateInfluences{
        std::greater(), {this, &BodyRotationModule::ApplyState}, nullptr, {this, &BodyRotationModule::ClearState}};
    InfluenceReceiver<Ref<SceneObject>> lockedTargetLookAtInfluences{
        AlwaysReplace, {this, &BodyRotationModule::ApplyTarget}, nullptr, {this, &BodyRotationModule::ClearTarget}};
    InfluenceReceiver<Vec3> targetLookDirectionInfluences{AlwaysReplace,
                                                          {this, &BodyRotationModule::ApplyDirection},
                                                          nullptr,
                                                          {this, &BodyRotationModule::ClearDirection}};
    // True while the direction's influence is stated. `lookState` can't tell this, since a lock
    // hides the direction beneath it.
    bool holdsDirectionState = false;
};

}
