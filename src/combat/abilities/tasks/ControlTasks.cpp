/*
 * Lets ability graphs steer the character through its controller, its rigid body or its rotation.
 * Each task looks up what it needs in OnInitialize and checks for null when it runs. The
 * controller tasks that change something in OnStart undo it in OnEnd, while the dash and the look
 * work out their start values in OnStart and apply movement in OnUpdate.
 */
#include "combat/abilities/tasks/ControlTasks.h"

#include "combat/actors/ICharacterController.h"
#include "combat/fighting/CharacterCombat.h"
#include "core/variables/ScriptableVariable.h"
#include "engine/math/Hash.h"
#include "engine/physics/RigidBody.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(ControllerTask) {}

void ControllerTask::OnInitialize() {
    // Null when the actor is no character controller; the derived tasks test for that.
    controller = actor.As<ICharacterController>();
}

ENGINE_DESCRIBE(CanPerformActionNode) {
    OfferNode(type, "Tasks/Character Controls/Conditions/Can Perform Action");
}

BTNodeState CanPerformActionNode::OnUpdate() {
    return controller && controller->CanPerformNewAction() ? BTNodeState::Success : BTNodeState::Failure;
}

ENGINE_DESCRIBE(DisableControlCategoryNode) {
    OfferNode(type, "Tasks/Character Controls/General/Disable Control Category");
    ENGINE_FIELD(category);
    ENGINE_FIELD(disableAll);
    ENGINE_FIELD(togglerID);
}

// OnStart calls this with false and OnEnd with true, under the same togglerID, so the two calls
// pair up.
void DisableControlCategoryNode::Toggle(bool on) {
    if (!controller)
        return;
    if (disableAll)
        controller->ToggleAllControlCategories(on, togglerID);
    else
        controller->ToggleControlCategory(category.Value(), on, togglerID);
}

ENGINE_DESCRIBE(FlagAsPerformingActionNode) {
    OfferNode(type, "Tasks/Character Controls/General/Performing Action");
    ENGINE_FIELD(actionName);
    ENGINE_FIELD(failIfCantPerform);
}

void FlagAsPerformingActionNode::OnStart() {
    // The action is requested whatever failIfCantPerform says; the flag only decides whether a
    // refusal fails the node. Without a controller it fails either way.
    fail = !controller || (!controller->StartPerformingAction(Engine::StringHash(actionName)) && failIfCantPerform);
}

void FlagAsPerformingActionNode::OnEnd() {
    if (controller && !fail)
        controller->FinishPerformingAction(Engine::StringHash(actionName));
}

ENGINE_DESCRIBE(BasicDashNode) {
    OfferNode(type, "Tasks/Character Controls/Motor/Basic Dash");
    ENGINE_FIELD(dashLength);
    ENGINE_FIELD(dashSpeed);
    ENGINE_FIELD(inputVector);
}

void BasicDashNode::OnInitialize() {
    characterRigidbody = FindOnActor<Engine::RigidBody>();
}

void BasicDashNode::OnStart() {
    if (!characterRigidbody)
        return;

    SceneObject& body = *characterRigidbody->Owner();
    const Vec3 input = inputVector ? inputVector->Value() : Math::Zero;
    // Input shorter than about 0.03 (squared, 0.001) counts as none, which also avoids normalizing
    // a vector close to zero.
    const Vec3 direction = Math::SqrLength(input) > 0.001f ? Math::Normalized(input) : body.Forward();
    const float speed = dashSpeed.Evaluate();
    velocity = direction * speed;
    // Distance over speed gives the time: the defaults of 5 and 5 make a dash of 1 second.
    endTime = Time::Now() + dashLength.Evaluate() / speed;
    body.SetForward(direction);
}

BTNodeState BasicDashNode::OnUpdate() {
    // The negated comparison also ends the dash when endTime is not a number, as from a length and
    // speed of zero.
    if (!characterRigidbody || !(Time::Now() < endTime))
        return BTNodeState::Success;
    // Set again on each update, so that whatever changed the velocity since the last one does not
    // bend or slow the dash.
    characterRigidbody->SetVelocity(velocity);
    return BTNodeState::Running;
}

ENGINE_DESCRIBE(LookAtCombatPoINode) {
    OfferNode(type, "Tasks/Character Controls/Motor/Look At Combat Point of Interest", "Look At CPoI");
    ENGINE_FIELD(lookDuration);
}

void LookAtCombatPoINode::OnInitialize() {
    const auto characterCombat = FindOnActor<CharacterCombat>();
    combatPointOfInterest = characterCombat ? characterCombat->PointOfInterest() : nullptr;
}

void LookAtCombatPoINode::OnStart() {
    startTime = Time::Now();
    if (combatPointOfInterest)
        startRotation = actor->Owner()->Rotation();
}

BTNodeState LookAtCombatPoINode::OnUpdate() {
    if (!combatPointOfInterest)
        return BTNodeState::Success;

    SceneObject& body = *actor->Owner();
    const Vec3 toPoint = combatPointOfInterest->Position() - body.Position();
    // Worked out anew on every update, so a moving point is followed; the zero height keeps the
    // character upright.
    const Quat facing = Math::LookRotation({toPoint.x, 0, toPoint.z});
    // Very short durations skip the blend and turn at once, which also keeps the division below
    // away from zero.
    if (lookDuration > 0.01f && Time::Now() < startTime + lookDuration) {
        // Blends from the fixed start rotation, not the current one: with a duration of 0.25, the
        // fraction after 0.1 seconds is 0.4.
        body.SetRotation(Math::Lerp(startRotation, facing, (Time::Now() - startTime) / lookDuration));
        return BTNodeState::Running;
    }
    // Lands exactly on the target, since the last blended update falls short of it.
    body.SetRotation(facing);
    return BTNodeState::Success;
}

}
