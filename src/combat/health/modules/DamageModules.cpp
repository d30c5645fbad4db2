/*
 * Changes hits and heals on their way to a healthy, through modules that listen only while
 * enabled. A hit passes a first phase, where a dodge may mark it missed, then a second, where
 * immunity blanks it and a shield takes its share of the damage. The dodge and the shield start
 * from what earlier steps left of the hit and write back to the same event arguments. Healing has
 * two separate paths: one module scales heals about to happen, the other starts heals itself when
 * a scriptable float is added to.
 */
#include "combat/health/modules/DamageModules.h"

#include "combat/stats/TemporaryStatsContainer.h"
#include "core/logging/PavroDebugger.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/math/Random.h"

namespace PavroKit::Healthies {

namespace {

// Only logs. The module stays in place and still subscribes, and a flag changed after
// initialization goes unnoticed.
void WarnIfHitsCannotBeChanged(Healthy& healthy, std::string_view logTag) {
    if (!healthy.Events().EnableAboutToTakeDamageEvent)
        PavroDebugger::Log(
            logTag, "The healthy I'm attached to doesn't have \"OnAboutToTakeDamage\" event enabled. I won't work.",
            LogType::Error, &healthy);
}

}

ENGINE_DESCRIBE(DodgeModule) {
    type.Menu("Damage Manipulators/Dodge");
    ENGINE_FIELD(dodgeChanceAsset);
    ENGINE_FIELD(onDodge);
}

void DodgeModule::OnInitialize() {
    WarnIfHitsCannotBeChanged(*healthy, "Dodge Module");
}

void DodgeModule::OnEnabled() {
    // Loaded before subscribing, so that no hit can ask for the chance too early.
    dodgeChanceAsset.LoadAsset();
    healthy->Events().OnAboutToTakeDamage1.Add(this, &DodgeModule::TryToDodge);
}

void DodgeModule::OnDisabled() {
    Base::OnDisabled();
    dodgeChanceAsset.UnloadAsset();
}

void DodgeModule::TryToDodge(Healthy&, HitEventArgs& hit) {
    // A chance of 1 or more dodges without a roll, so that even a roll of exactly 1 could not let
    // the hit through.
    if (const float chance = dodgeChanceAsset.Value(); chance >= 1 || chance > Engine::Random::Value()) {
        HitInfo dodged = hit.ManipulatedHitInfo();
        // Only the miss is marked. The damage stays in the copy, so the shield in the second phase
        // still finds it.
        dodged.isMissed = true;
        hit.OverrideHitInfo(dodged);
        onDodge.Raise(dodged);
    }
}

ENGINE_DESCRIBE(ImmunityModule) {
    type.Menu("Damage Manipulators/Immunity");
    ENGINE_FIELD(immuneByDefault);
    ENGINE_FIELD(immunePSTemplate);
}

void ImmunityModule::AddImmunityActivator(std::string_view activatorID) {
    if (IsEnabled())
        immunityActivators.AddController(activatorID);
}

void ImmunityModule::OnInitialize() {
    WarnIfHitsCannotBeChanged(*healthy, "Immunity Module");
    immunePS = AttachCopy(immunePSTemplate);
}

void ImmunityModule::OnEnabled() {
    // The call passes the IsEnabled check in AddImmunityActivator, so the module must already
    // count as enabled when OnEnabled runs.
    if (immuneByDefault)
        AddImmunityActivator("immuneByDefault");
}

void ImmunityModule::OnDisabled() {
    Base::OnDisabled();
    if (immunityActivators.HasAnyController())
        immunityActivators.RemoveAllControllers();
}

// Called by the activator receiver, not by the module's own OnEnabled. Immunity therefore joins
// the second phase whenever it is switched on, and a shield that subscribed earlier acts on the
// hit first.
void ImmunityModule::EnableImmunity() {
    if (immunePS)
        immunePS->Play();
    healthy->Events().OnAboutToTakeDamage2.Add(this, &ImmunityModule::Neutralize);
}

void ImmunityModule::DisableImmunity() {
    if (immunePS)
        immunePS->Stop();
    healthy->Events().OnAboutToTakeDamage2.Remove(this);
}

ENGINE_DESCRIBE(ShieldModule) {
    type.Menu("Damage Manipulators/Shield");
    ENGINE_FIELD(linkToTempStat);
    ENGINE_FIELD(stat);
    ENGINE_FIELD(onShieldValueChanged);
    ENGINE_FIELD(onShieldActivated);
    ENGINE_FIELD(onShieldDeactivated);
}

// Also the listener for the linked stat, so both sources of points share the floor of 0 and the
// same events.
void ShieldModule::SetCurrentShield(float shield) {
    currentShield = std::max(shield, 0.f);
    AnnounceActivity();
    onShieldValueChanged.Raise(currentShield);
}

void ShieldModule::OnInitialize() {
    WarnIfHitsCannotBeChanged(*healthy, "Shield Module");
    if (!linkToTempStat)
        return;

    if (const auto provider = healthy->GetComponent<RPG::ITemporaryStatsContainerProvider>())
        tempStat = provider->TemporaryStatsContainer().GetTemporaryStatData(stat);
    // Covers both a missing provider and a provider without this stat. The module then goes on
    // with points of its own, as if it were not linked.
    if (!tempStat)
        ReportMissing("its stat among the actor's temporary stats");
}

void ShieldModule::OnEnabled() {
    healthy->Events().OnAboutToTakeDamage2.Add(this, &ShieldModule::Absorb);
    if (tempStat)
        tempStat->OnValueChanged().Add(this, &ShieldModule::SetCurrentShield);
}

void ShieldModule::OnDisabled() {
    Base::OnDisabled();
    // The stat's event is not one of the healthy's, so it is left by hand. The points themselves
    // are not touched.
    if (tempStat)
        tempStat->OnValueChanged().Remove(this);
}

void ShieldModule::Absorb(Healthy&, HitEventArgs& hit) {
    if (currentShield <= 0)
        return;

    // A resistance earlier in the list may have left the damage negative, which must not feed the shield.
    const float damage = hit.ManipulatedHitInfo().damage;
    // With 30 points, 50 damage gives 30 absorbed and 20 left over; 10 damage is absorbed whole
    // and leaves 20 points. Damage of -5 clamps to 0 absorbed and passes on unchanged.
    const float absorbed = Math::Clamp(damage, 0, currentShield);
    hit.SetDamage(damage - absorbed);

    // With a linked stat only the stat is lowered, and its change event brings the new value back
    // through SetCurrentShield. Lowering currentShield here as well would keep two accounts of the
    // same points.
    if (tempStat) {
        tempStat->SetCurrentValue(tempStat->CurrentValue() - absorbed);
    } else {
        currentShield -= absorbed;
        onShieldValueChanged.Raise(currentShield);
        AnnounceActivity();
    }
}

// Raises an event only when the shield crosses between empty and not empty: from 0 to 30
// activates, 30 to 10 is silent, 10 to 0 deactivates. The flag is stored before the event, so a
// listener that asks IsShieldActive gets the new state.
void ShieldModule::AnnounceActivity() {
    const bool hasPoints = currentShield > 0;
    if (std::exchange(isShieldActive, hasPoints) != hasPoints)
        (hasPoints ? onShieldActivated : onShieldDeactivated).Raise();
}

ENGINE_DESCRIBE(HealingMultiplierModule) {
    type.Menu("Healing/Healing Multiplier");
    ENGINE_FIELD(healingMultiplierFloatAsset);
}

void HealingMultiplierModule::OnInitialize() {
    if (!healingMultiplierFloatAsset.HasReference())
        ReportMissing("a healingMultiplierFloatAsset");
}

void HealingMultiplierModule::OnEnabled() {
    healingMultiplierFloat = healingMultiplierFloatAsset.Load();
    // Multiply reads the float without a check, so it must not be subscribed unless the asset has
    // loaded.
    if (healingMultiplierFloat)
        healthy->Events().OnAboutToHeal.Add(this, &HealingMultiplierModule::Multiply);
}

void HealingMultiplierModule::OnDisabled() {
    Base::OnDisabled();
    healingMultiplierFloat = nullptr;
    healingMultiplierFloatAsset.Release();
}

void HealingMultiplierModule::Multiply(Healthy&, HealEventArgs& heal) {
    heal.SetManipulatedHeal(heal.ManipulatedHeal() * healingMultiplierFloat->Value());
}

ENGINE_DESCRIBE(HealingScriptableFloatModule) {
    type.Menu("Healing/Healing Scriptable Float");
    ENGINE_FIELD(healingFloatAsset);
    ENGINE_FIELD(floatIsPercentage);
}

void HealingScriptableFloatModule::OnInitialize() {
    if (!healingFloatAsset.HasReference())
        ReportMissing("a healingFloatAsset");
}

void HealingScriptableFloatModule::OnEnabled() {
    healingFloat = healingFloatAsset.Load();
    if (healingFloat)
        healingFloat->OnValueAdd().Add(this, &HealingScriptableFloatModule::OnValueAdded);
}

void HealingScriptableFloatModule::OnDisabled() {
    Base::OnDisabled();
    // The pointer is cleared and the subscription removed before the asset is released.
    if (const auto followed = std::exchange(healingFloat, nullptr))
        followed->OnValueAdd().Remove(this);
    healingFloatAsset.Release();
    // A heal still waiting is dropped, not kept for the next time the module is enabled.
    waiting.Stop();
    waitingAmount = 0;
}

void HealingScriptableFloatModule::OnValueAdded(float amount) {
    // A heal owed from before a relaunch comes as the level starts: it waits for the saved health and the whole
    // maximum, as a heal then would raise the health twice, once by itself and once more as the maximum grows back.
    if (!healthy->IsRestoring()) {
        HealBy(amount);
        return;
    }
    // Additions during one restore are summed and share one routine: 0.2 and then 0.3 become a
    // single heal of 0.5.
    waitingAmount += amount;
    if (!waiting.IsRunning())
        waiting = healthy->StartRoutine(HealOnceRestored());
}

void HealingScriptableFloatModule::HealBy(float amount) {
    // The share is taken of the maximum at the time of healing and rounded up: 0.25 of 150 is
    // 37.5, which heals 38. A plain amount is passed on unrounded.
    healthy->Heal(floatIsPercentage ? std::ceil(healthy->CurrentMaxHealth() * amount) : amount);
}

Routine HealingScriptableFloatModule::HealOnceRestored() {
    while (healthy->IsRestoring())
        co_await Engine::NextFrame();
    // Empties the sum as it is read, so that the next restore starts again from 0.
    HealBy(std::exchange(waitingAmount, 0.f));
}

}
