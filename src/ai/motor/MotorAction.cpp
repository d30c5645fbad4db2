/*
 * Runs an action from start to end and reports how it ended. The category holds the active action
 * and its requester's callbacks; the action reports completion through `OnCompletion`, while an
 * interruption comes from the category.
 */
#include "ai/motor/MotorAction.h"

#include "ai/motor/AIMotor.h"

namespace PavroKit::AI3::Motor {

MotorAction::MotorAction(AIMotor& motor) : motor(motor), motorTransform(*motor.Owner()) {
    TieTo(motor);
}

void MotorAction::Complete() {
    OnComplete();
    OnConclude();
    // Comes last, since the requester's callback may start this same object again, and a later
    // cleanup would undo that start.
    OnCompletion();
}

void MotorAction::Interrupt() {
    OnInterrupt();
    OnConclude();
}

int MotorActionCategory::StartAction(MotorAction& action, Callback<> onComplete, Callback<> onInterrupt) {
    if (!CanAct())
        return noActionID;
    InterruptActiveAction();

    onActiveActionCompleted = std::move(onComplete);
    onActiveActionInterrupted = std::move(onInterrupt);
    activeAction = &action;
    action.OnCompletion = {this, &MotorActionCategory::OnActiveActionComplete};
    ++activeActionID;
    // Everything is set before this call because an action may complete inside it, which resets
    // the id returned below.
    action.OnStart();
    return activeActionID;
}

void MotorActionCategory::InterruptActiveAction(int actionId) {
    // A stale id, or an empty category, is ignored.
    if (!activeAction || (actionId != noActionID && actionId != activeActionID))
        return;
    ReleaseActiveAction().Interrupt();
    onActiveActionInterrupted();
}

void MotorActionCategory::OnActiveActionComplete() {
    ReleaseActiveAction();
    onActiveActionCompleted();
}

// Comes before the requester is told, so that its callback can start the next action.
MotorAction& MotorActionCategory::ReleaseActiveAction() {
    activeAction->OnCompletion = nullptr;
    activeActionID = noActionID;
    return *std::exchange(activeAction, nullptr);
}

void MotorActionCategory::AddActionBlocker(std::string_view blockerId) {
    InterruptActiveAction();
    blockers.AddController(blockerId);
}

}
