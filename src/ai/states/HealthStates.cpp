/*
 * Ties the health states to the agent's `Healthy` component. The base state looks the component up
 * once, and on play hands over to `OnPlayWithHealth` when there is one. Most subclasses then
 * subscribe to a health event, whereas the health monitor polls in `FrameUpdate` and the revive
 * state acts at once.
 */
#include "ai/states/HealthStates.h"

#include "core/utilities/KHelper.h"

namespace PavroKit::AI3 {

using Healthies::Healthy;

ENGINE_DESCRIBE(HealthState) {}

void HealthState::OnInitialize() {
    healthy = agent->GetCachedComponent<Healthy>();
}

void HealthState::OnPlay() {
    if (Has(healthy, "health to work with"))
        OnPlayWithHealth();
}

void HealthState::OnConclude() {
    // This one removal serves each subclass, because they all subscribe with `this` as the
    // listener.
    if (healthy)
        healthy->Events().RemoveListener(this);
}

ENGINE_DESCRIBE(DeathMonitorState) {
    OfferNode(type, "Healthy/Death Monitor", {}, "DM");
}

void DeathMonitorState::OnPlayWithHealth() {
    // Tested before subscribing, because the listener can only catch a death that is still to
    // come.
    if (IsDead())
        Complete();
    else
        healthy->Events().OnDeath.Add(this, &DeathMonitorState::Complete);
}

ENGINE_DESCRIBE(DeathPreventerState) {
    OfferNode(type, "Healthy/Death Preventer", {}, "DP");
    ENGINE_FIELD(completeOnPrevention);
}

void DeathPreventerState::OnPlayWithHealth() {
    healthy->Events().OnAboutToDie.Add(this, &DeathPreventerState::OnAboutToDie);
}

void DeathPreventerState::OnAboutToDie(Healthy&, Healthies::AboutToDieEventArgs& death) {
    death.SetPreventDeath(true);
    // With the flag off the listener stays subscribed, so later deaths are prevented too until the
    // state is left.
    if (completeOnPrevention)
        Complete();
}

ENGINE_DESCRIBE(HealthMonitorState) {
    OfferNode(type, "Healthy/Health Monitor", {}, "HM");
    ENGINE_FIELD(targetHealthPercentage);
    ENGINE_FIELD(targetRelation);
}

void HealthMonitorState::OnInitialize() {
    // The base call fetches `healthy`. Without it the pointer stays null and `FrameUpdate` never
    // completes.
    Base::OnInitialize();
    Bind(targetHealthPercentage);
}

void HealthMonitorState::FrameUpdate() {
    // Health settles at the end of its first frame, and reads as 0 until then.
    if (healthy && healthy->IsInitialized() &&
        KHelper::IsNumberRelationValid(healthy->NormalizedHealth(), targetHealthPercentageValue, targetRelation))
        Complete();
}

ENGINE_DESCRIBE(HitMonitorState) {
    OfferNode(type, "Healthy/Hit Monitor");
    ENGINE_FIELD(onlyMonitorPlayerHits);
}

void HitMonitorState::OnPlayWithHealth() {
    if (IsDead())
        Complete();
    else
        healthy->Events().OnTakenDamage.Add(this, &HitMonitorState::OnTakenDamage);
}

void HitMonitorState::OnTakenDamage(Healthy&, const Healthies::HitInfo& hit) {
    // A hit by anyone else is ignored when the flag is on, and the state goes on listening.
    if (!onlyMonitorPlayerHits || hit.hitterIsPlayer)
        Complete();
}

ENGINE_DESCRIBE(ReviveState) {
    OfferNode(type, "Healthy/Revive");
}

void ReviveState::OnPlayWithHealth() {
    if (!IsDead())
        return;
    healthy->Revive(0);
    Complete();
}

}
