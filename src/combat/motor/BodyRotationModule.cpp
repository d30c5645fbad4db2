/*
 * Turns requests to face something into one look state. Each request enters a receiver for targets
 * or directions, whose callbacks store the winning value and state or withdraw a matching
 * influence on `activeStateInfluences`. That receiver in turn sets `lookState`, which subclasses
 * read together with the stored target or direction.
 */
#include "combat/motor/BodyRotationModule.h"

namespace PavroKit::CharacterControls {

namespace {

constexpr std::string_view movementDirectionStateID = "movementDirection";
constexpr std::string_view targetDirectionStateID = "targetDirection";
constexpr std::string_view lockedTargetStateID = "lockedTarget";

}

ENGINE_DESCRIBE(BodyRotationModule) {
    ENGINE_FIELD(movementDirectionLookSpeed);
}

void BodyRotationModule::LockAtTarget(std::string_view controllerID, Ref<SceneObject> target) {
    lockedTargetLookAtInfluences.AddInfluence(controllerID, std::move(target));
}

void BodyRotationModule::UnlockTarget(std::string_view controllerID) {
    lockedTargetLookAtInfluences.RemoveInfluence(controllerID);
}

void BodyRotationModule::SetLookingInDirection(std::string_view controllerID, Vec3 direction) {
    targetLookDirectionInfluences.AddInfluence(controllerID, direction);
}

void BodyRotationModule::UnsetLookingAtDirection(std::string_view controllerID) {
    targetLookDirectionInfluences.RemoveInfluence(controllerID);
}

void BodyRotationModule::OnInitialize() {
    // Nothing here withdraws this influence, so movement is what remains once locks and directions
    // are gone.
    activeStateInfluences.AddInfluence(movementDirectionStateID, LookState::LookAtMovementDirection);
}

void BodyRotationModule::ApplyTarget(const Ref<SceneObject>& target) {
    lockedLookAtTarget = target;
    // The lock already holds, so only the target is new and the state needs no second influence.
    if (lookState == LookState::LookAtLockedTarget)
        return OnLockAtTargetChanged();

    activeStateInfluences.AddInfluence(lockedTargetStateID, LookState::LookAtLockedTarget);
    OnLockAtTarget();
}

void BodyRotationModule::ClearTarget() {
    // The target is dropped before the hook runs, so `OnUnlockTarget` can't read the old one.
    lockedLookAtTarget = nullptr;
    activeStateInfluences.RemoveInfluence(lockedTargetStateID);
    OnUnlockTarget();
}

void BodyRotationModule::ApplyDirection(Vec3 direction) {
    // Stored even while a lock outranks it, so the latest direction is ready when the lock ends.
    targetLookDirection = direction;
    if (lookState == LookState::LookAtTargetDirection)
        return;

    // An influence that is stated twice takes over, even from a lock.
    if (!std::exchange(holdsDirectionState, true))
        activeStateInfluences.AddInfluence(targetDirectionStateID, LookState::LookAtTargetDirection);
    OnStartLookingAtDirection();
}

void BodyRotationModule::ClearDirection() {
    // Lets the next direction state its influence again.
    holdsDirectionState = false;
    activeStateInfluences.RemoveInfluence(targetDirectionStateID);
    OnStopLookingAtDirection();
}

}
