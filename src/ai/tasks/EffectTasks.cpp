/*
 * Drives the agent's animator, particle effects and screen shake from behaviour tree tasks. The
 * animator tasks fetch their target anew at each use and do nothing when there is none. The
 * particle tasks instead resolve their effect once at initialization and keep it in `ps`. Tasks
 * with an `OnEnd` also undo or stop their effect there.
 */
#include "ai/tasks/EffectTasks.h"

#include "ai/agents/AIAnimator.h"
#include "combat/abilities/tasks/TaskEffects.h"
#include "core/device/ScreenShaker.h"
#include "core/logging/PavroDebugger.h"
#include "engine/effects/ParticleEffect.h"

namespace PavroKit::AI3 {

// The animator is looked up at each use, because it may be created after the agent that initializes these tasks.

ENGINE_DESCRIBE(AnimatorBoolSetterTask) {
    OfferNode(type, "Tasks/Animator/Parameter Setters/Animator Bool Setter");
    ENGINE_FIELD(animatorParameterName).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(targetState);
    ENGINE_FIELD(runForever);
    ENGINE_FIELD(revertOnEnd);
}

void AnimatorBoolSetterTask::OnStart() {
    if (const auto animator = TaskEffects::AnimatorOf(agent); Has(animator, "animator"))
        animator->SetBool(animatorParameterName.Value(), targetState.Value());
}

void AnimatorBoolSetterTask::OnEnd() {
    // With `revertOnEnd` off no animator is looked up, and the parameter keeps its value.
    // Otherwise it gets the opposite of `targetState`, not what it held before: a target of true
    // ends in false even if the parameter was true all along.
    if (const auto animator = revertOnEnd ? TaskEffects::AnimatorOf(agent) : nullptr)
        animator->SetBool(animatorParameterName.Value(), !targetState.Value());
}

ENGINE_DESCRIBE(AnimatorTriggerSetterTask) {
    OfferNode(type, "Tasks/Animator/Parameter Setters/Animator Trigger Setter", {}, "Animator Trigger");
    ENGINE_FIELD(animatorParameterName).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(targetState);
}

void AnimatorTriggerSetterTask::OnStart() {
    const auto aiAnimator = agent->GetCachedComponent<AIAnimator>();
    if (!Has(aiAnimator, "AI animator"))
        return;
    // A false value is not a no-op: it clears a trigger that was set earlier and not yet consumed.
    if (targetState.Value())
        aiAnimator->Animator()->SetTrigger(animatorParameterName.Value());
    else
        aiAnimator->Animator()->ResetTrigger(animatorParameterName.Value());
}

ENGINE_DESCRIBE(AnimatorCrossFadeStateTask) {
    OfferNode(type, "Tasks/Animator/Play Animation/Animator Cross Fade");
    ENGINE_FIELD(stateName).Asks(Engine::AnimatorNames::states);
    ENGINE_FIELD(normalizedTransitionDuration);
    ENGINE_FIELD(normalizedTimeOffset);
    ENGINE_FIELD(layer);
}

void AnimatorCrossFadeStateTask::OnStart() {
    // The call takes the layer before the time offset, while the fields are described the other
    // way round.
    if (const auto animator = TaskEffects::AnimatorOf(agent); Has(animator, "animator"))
        animator->CrossFade(stateName, normalizedTransitionDuration, layer, normalizedTimeOffset);
}

ENGINE_DESCRIBE(PlayParticleSystemTask) {
    OfferNode(type, "Tasks/VFX/Particle System/Play Particle System");
    ENGINE_FIELD(particles);
}

void PlayParticleSystemTask::OnInitialize() {
    Bind(particles);
    const Ref<Engine::Object>& assigned = particles.Value();
    // Cast once, so an object put on the blackboard later is not picked up.
    ps = assigned.As<Engine::ParticleEffect>();
    // An empty field passes without an error; only an object of the wrong type is reported. In
    // both cases `ps` is null and starting the task plays nothing.
    if (assigned && !ps)
        PavroDebugger::Log("Play Particle System Task",
                           "The object assigned is not a particle system component, make sure to drag the component "
                           "itself not the game object.",
                           LogType::Error, agent.Get());
}

void PlayParticleSystemTask::OnStart() {
    if (ps)
        ps->Play();
}

ENGINE_DESCRIBE(PlayParticleSystemRunningTask) {
    OfferNode(type, "Tasks/VFX/Particle System/Play Particle System (Running)");
}

void PlayParticleSystemRunningTask::OnEnd() {
    // The check is needed because `ps` stays null when no particle effect was resolved.
    if (ps)
        ps->Stop();
}

ENGINE_DESCRIBE(ScreenShakeTaskNode) {
    OfferNode(type, "Tasks/Camera/ScreenShake", "Screen Shake");
    ENGINE_FIELD(shakeDuration);
    ENGINE_FIELD(shakeAmplitude);
    ENGINE_FIELD(shakeFrequency);
}

void ScreenShakeTaskNode::OnStart() {
    // The duration goes last here, although it is the first field described. Mixing up the order
    // could go unnoticed if all three are plain numbers.
    ScreenShaker::Shake(shakeAmplitude.Value(), shakeFrequency.Value(), shakeDuration.Value());
}

}
