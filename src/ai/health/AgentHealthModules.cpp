/*
 * Lets hits, deaths and revivals act on an AI agent's brain, and lowers damage before it is taken.
 * The modules check what they need in `OnInitialize` and hook into the events of their `healthy`
 * in `OnEnabled`. A hit pauses the brain for a while through a routine, death stops it outright,
 * and the resistance rewrites the damage of a hit from shared float variables.
 */
#include "ai/health/AgentHealthModules.h"

#include "ai/agents/Enemy.h"
#include "core/actors/ComponentProvider.h"
#include "core/variables/ScriptableFloat.h"

namespace PavroKit::Healthies {

namespace {

// `Pause` and `Resume` must name the same pauser, also across a disable and enable, or the pause
// would not be lifted.
constexpr std::string_view hitPauserID = "StopAIAgentOnHitModule";

// A missing variable adds no resistance, so `Resist` can sum its terms without checking each one.
float ValueOrZero(const Ref<ScriptableFloat>& variable) {
    return variable ? variable->Value() : 0;
}

}

ENGINE_DESCRIBE(StopAIAgentOnHitModule) {
    type.Menu("Character Controls/Stop AI Agent On Hit");
    // In seconds. At 0.001 or less, hits do not pause the agent at all.
    ENGINE_FIELD(duration);
}

void StopAIAgentOnHitModule::OnInitialize() {
    agent = healthy->GetComponent<AI3::AIAgent>();
    if (!agent)
        ReportMissing("an AI agent on its object");
}

void StopAIAgentOnHitModule::OnEnabled() {
    if (!agent)
        return;
    // A pause that was cut short, as when a dead enemy returns to its pool, would otherwise hold for ever.
    agent->Resume(hitPauserID);
    healthy->Events().OnTakenDamage.Add(this, &StopAIAgentOnHitModule::OnTakenDamage);
}

void StopAIAgentOnHitModule::OnDisabled() {
    Base::OnDisabled();
    // The stopped routine never reaches its `Resume`, so the agent stays paused until `OnEnabled`
    // lifts it.
    disablingAgentEnum.Stop();
}

void StopAIAgentOnHitModule::OnTakenDamage() {
    constexpr float shortestPause = 0.001f;
    if (effectSuppressors.HasAnyController() || duration <= shortestPause)
        return;
    // Restarts the wait instead of adding to it: with 0.25 s, hits at 0 s and 0.1 s let the agent
    // go on at 0.35 s.
    disablingAgentEnum.Stop();
    disablingAgentEnum = healthy->StartRoutine(PauseAgent());
}

Routine StopAIAgentOnHitModule::PauseAgent() {
    agent->Pause(hitPauserID);
    co_await Engine::Seconds(duration);
    agent->Resume(hitPauserID);
}

ENGINE_DESCRIBE(StopAIAgentOnDeathModule) {
    type.Menu("Others/Stop AI Agent On Death");
    ENGINE_FIELD(playOnRevive);
}

void StopAIAgentOnDeathModule::OnInitialize() {
    agent = healthy->GetComponent<AI3::AIAgent>();
    if (!agent)
        ReportMissing("an AI agent on its object");
}

void StopAIAgentOnDeathModule::OnEnabled() {
    if (!agent)
        return;
    // The agent may have been revived while this module was disabled and not listening, so the
    // missed revive is made up for here.
    if (stopped && !healthy->IsDead())
        OnRevive();
    healthy->Events().OnDeath.Add(this, &StopAIAgentOnDeathModule::OnDeath);
    healthy->Events().OnRevive.Add(this, &StopAIAgentOnDeathModule::OnRevive);
}

void StopAIAgentOnDeathModule::OnDeath() {
    // The killing hit may just have paused it.
    agent->StopEvenIfPaused();
    stopped = true;
}

void StopAIAgentOnDeathModule::OnRevive() {
    // `stopped` stays true in this case, as the brain has not been started again.
    if (!playOnRevive)
        return;
    agent->Play();
    stopped = false;
}

ENGINE_DESCRIBE(DamageResistanceModule) {
    type.Menu("Healing/Damage Resistance");
    ENGINE_FIELD(damageResistanceFloat);
    ENGINE_FIELD(bossesDamageResistanceFloat);
    ENGINE_FIELD(minionsDamageResistanceFloat);
    ENGINE_FIELD(meleeDamageResistanceFloat);
    ENGINE_FIELD(rangedDamageResistanceFloat);
}

void DamageResistanceModule::OnInitialize() {
    if (!damageResistanceFloat || !bossesDamageResistanceFloat || !minionsDamageResistanceFloat ||
        !meleeDamageResistanceFloat || !rangedDamageResistanceFloat)
        ReportMissing("all five resistances, and counts a missing one as 0");
}

void DamageResistanceModule::OnEnabled() {
    healthy->Events().OnAboutToTakeDamage2.Add(this, &DamageResistanceModule::Resist);
}

void DamageResistanceModule::Resist(Healthy&, HitEventArgs& hit) {
    const HitInfo& original = hit.OriginalHitInfo();
    float resistance = ValueOrZero(damageResistanceFloat);
    // A hit without a hitter, or from something that is not an `Enemy`, gets neither the boss nor
    // the minion share.
    if (const auto enemy =
            original.hitter ? ComponentProvider::GetComponent<AI3::Enemy>(original.hitter->Owner()) : nullptr)
        resistance += ValueOrZero(enemy->IsBoss() ? bossesDamageResistanceFloat : minionsDamageResistanceFloat);
    resistance += ValueOrZero(original.isRanged ? rangedDamageResistanceFloat : meleeDamageResistanceFloat);

    // Starts from the manipulated damage, not the original, so that earlier changes to this hit
    // are kept.
    const float damage = hit.ManipulatedHitInfo().damage;
    hit.SetDamage(damage - damage * resistance);
}

}
