/*
 * Ties effects on the agent's health, health bar and hit reactions to the time that a tree node
 * runs. OnInitialize looks up the modules once; OnStart then adds an entry under a key and OnEnd
 * removes it under the same key, so the two have to stay paired. A missing component or module
 * leaves a null reference, which both ends skip. The hit tracker differs: it listens to the damage
 * event and turns it into a flag that its update polls.
 */
#include "ai/tasks/HealthTasks.h"

#include "ai/agents/AIAnimator.h"
#include "ai/health/AgentHealthModules.h"
#include "combat/animation/HealthyBasicsAnimatorModule.h"
#include "combat/health/bar/HealthBarModules.h"
#include "combat/health/modules/DamageModules.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::AI3 {

using Healthies::Healthy;

namespace {

template <class Host, class Module>
Ref<Module> FindModule(AIAgent& agent) {
    const Ref<Host> host = agent.GetCachedComponent<Host>();
    // A missing host gives null, just as callers expect for a missing module. The word `template`
    // is needed because the type of `host` depends on a template parameter.
    return host ? host->template GetModule<Module>() : nullptr;
}

}

ENGINE_DESCRIBE(HitTrackerTask) {
    OfferNode(type, "Tasks/Healthy/Hit Tracker", {}, "Got Hit");
}

void HitTrackerTask::OnInitialize() {
    healthy = agent->GetCachedComponent<Healthy>();
}

void HitTrackerTask::OnStart() {
    // Listens only between start and end; `this` is the key by which OnEnd takes the listener off.
    if (healthy)
        healthy->Events().OnTakenDamage.Add(this, &HitTrackerTask::OnTakenDamage);
}

void HitTrackerTask::OnEnd() {
    if (healthy)
        healthy->Events().OnTakenDamage.Remove(this);
    // Without this the next run would succeed at once on an old hit.
    gotHit = false;
}

ENGINE_DESCRIBE(ImmunityTask) {
    OfferNode(type, "Tasks/Healthy/Immunity");
    ENGINE_FIELD(toggleID);
}

void ImmunityTask::OnInitialize() {
    immunityModule = FindModule<Healthy, Healthies::ImmunityModule>(*agent);
}

void ImmunityTask::OnStart() {
    if (immunityModule)
        immunityModule->AddImmunityActivator(toggleID);
}

void ImmunityTask::OnEnd() {
    if (immunityModule)
        immunityModule->RemoveImmunityActivator(toggleID);
}

ENGINE_DESCRIBE(HideHealthBarTask) {
    OfferNode(type, "Tasks/Healthy/Hide Health Bar");
    ENGINE_FIELD(healthBar);
    ENGINE_FIELD(hiderID);
}

void HideHealthBarTask::OnInitialize() {
    Bind(healthBar);
    // Read once, so a bar that is put into the property later is not picked up. An empty property
    // passes in silence; only an object of the wrong type is reported.
    const Ref<Engine::Object>& assigned = healthBar.Value();
    if (const auto bar = assigned.As<Healthies::HealthBar>())
        visibilityModule = bar->GetModule<Healthies::VisibilityModule>();
    else if (assigned)
        PavroDebugger::Log("Hide Health Bar Task",
                           "The object you assigned is not a HealthBar component, make sure to assign the component "
                           "itself not the game object.",
                           LogType::Error, agent.Get());
}

void HideHealthBarTask::OnStart() {
    if (visibilityModule)
        visibilityModule->AddHider(hiderID, /*instant=*/false);
}

void HideHealthBarTask::OnEnd() {
    if (visibilityModule)
        visibilityModule->RemoveHider(hiderID, /*instant=*/false);
}

ENGINE_DESCRIBE(SuppressHitAnimationTask) {
    OfferNode(type, "Tasks/Animator/Suppress Hit Animation");
}

void SuppressHitAnimationTask::OnInitialize() {
    healthyBasicsModule = FindModule<AIAnimator, CharacterControls::HealthyBasicsAnimatorModule>(*agent);
    stopAIAgentOnHitModule = FindModule<Healthy, Healthies::StopAIAgentOnHitModule>(*agent);
}

void SuppressHitAnimationTask::OnStart() {
    // The two modules are checked apart, so the task still does its half when just one exists.
    // OnEnd must use the same key.
    if (healthyBasicsModule)
        healthyBasicsModule->AddGotHitAnimationSupressor(GUID());
    if (stopAIAgentOnHitModule)
        stopAIAgentOnHitModule->AddEffectSupressor(GUID());
}

void SuppressHitAnimationTask::OnEnd() {
    if (healthyBasicsModule)
        healthyBasicsModule->RemoveGotHitAnimationSupressor(GUID());
    if (stopAIAgentOnHitModule)
        stopAIAgentOnHitModule->RemoveEffectSupressor(GUID());
}

}
