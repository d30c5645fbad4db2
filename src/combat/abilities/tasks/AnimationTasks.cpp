/*
 * Drives the animator that AnimationTask looks up once in OnInitialize and its derived tasks
 * share. Setters and fades act in OnStart, and the held kinds may act again in OnEnd. The state
 * tasks also share IsStatePlaying, which serves both as a condition and as a check before an end
 * state is played.
 */
#include "combat/abilities/tasks/AnimationTasks.h"

#include "combat/abilities/tasks/TaskEffects.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(AnimationTask) {}

void AnimationTask::OnInitialize() {
    animator = TaskEffects::AnimatorOf(actor);
}

ENGINE_DESCRIBE(AnimatorBoolSetterNode) {
    OfferNode(type, "Tasks/Character Controls/Animation/Animator Bool Setter");
    ENGINE_FIELD(boolName).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(targetValue);
    ENGINE_FIELD(keepRunning);
}

void AnimatorBoolSetterNode::OnStart() {
    if (animator)
        animator->SetBool(boolName, targetValue);
}

// Writes the opposite of targetValue, not the value from before the start: a parameter that was
// already true when a target of true was set ends up false.
void AnimatorBoolSetterNode::OnEnd() {
    if (animator && keepRunning)
        animator->SetBool(boolName, !targetValue);
}

ENGINE_DESCRIBE(SetAnimationTriggerNode) {
    OfferNode(type, "Tasks/Character Controls/Animation/Set Trigger", "Set Animation Trigger");
    ENGINE_FIELD(triggerName).Asks(Engine::AnimatorNames::parameters);
}

void SetAnimationTriggerNode::OnStart() {
    if (animator)
        animator->SetTrigger(triggerName);
}

ENGINE_DESCRIBE(AnimationStateTask) {
    ENGINE_FIELD(stateName).Asks(Engine::AnimatorNames::states);
    ENGINE_FIELD(layer);
}

// The animator must not be null here, so callers check it first. An empty stateName gives false,
// and each call moves the controller on, although the method is const.
bool AnimationStateTask::IsStatePlaying(bool mustNotBeInTransition) const {
    animator->Update(Time::Delta());
    return stateName && animator->CurrentState(layer).nameHash == stateName.hash &&
           !(mustNotBeInTransition && animator->IsInTransition(layer));
}

ENGINE_DESCRIBE(IsAnimationStatePlayingNode) {
    OfferNode(type, "Tasks/Character Controls/Animation/Is Animation State Playing");
    ENGINE_FIELD(mustNotBeInTransition);
}

BTNodeState IsAnimationStatePlayingNode::OnUpdate() {
    // The null test has to come first, since IsStatePlaying uses the animator unchecked.
    return !animator || IsStatePlaying(mustNotBeInTransition) ? BTNodeState::Success : BTNodeState::Failure;
}

ENGINE_DESCRIBE(PlayAnimationStateNode) {
    OfferNode(type, "Tasks/Character Controls/Animation/Play Animation State");
    ENGINE_FIELD(normalizedTransitionDuration);
}

void PlayAnimationStateNode::OnStart() {
    if (animator)
        animator->CrossFade(stateName, normalizedTransitionDuration, layer);
}

ENGINE_DESCRIBE(PlayAnimationStateRunningNode) {
    OfferNode(type, "Tasks/Character Controls/Animation/Play Animation State (Running)");
    ENGINE_FIELD(playEndState);
    ENGINE_FIELD(endStateName).Asks(Engine::AnimatorNames::states);
    ENGINE_FIELD(endStatNormalizedTransitionDuration);
    ENGINE_FIELD(onlyPlayEndStateIfMainStateIsRunning);
}

void PlayAnimationStateRunningNode::OnEnd() {
    // The order of the tests matters: IsStatePlaying runs only with an animator and only when its
    // answer counts. It is asked with true, so a node that ends while the main state is still
    // fading in plays no end state under onlyPlayEndStateIfMainStateIsRunning.
    if (animator && playEndState && (!onlyPlayEndStateIfMainStateIsRunning || IsStatePlaying(true)))
        animator->CrossFade(endStateName, endStatNormalizedTransitionDuration, layer);
}

}
