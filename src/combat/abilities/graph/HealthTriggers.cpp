/*
 * Ties trigger nodes to hit and death events while they are started. The own-health kinds listen
 * to the Healthy found on their actor and differ in the event that EventAmong picks; the kill kind
 * listens to the tracker's death event and filters by hitter. Both subscribe in OnStart and
 * unsubscribe in OnEnd with the node as the key, and pass events on to TriggerInvoked.
 */
#include "combat/abilities/graph/HealthTriggers.h"

#include "combat/health/HealthiesTracker.h"
#include "combat/health/Healthy.h"
#include "core/actors/ComponentProvider.h"
#include "engine/math/Hash.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(OwnHealthTrigger) {}

void OwnHealthTrigger::OnInitialize() {
    Base::OnInitialize();
    healthy = FindOnActor<Healthies::Healthy>();
}

void OwnHealthTrigger::OnStart() {
    Base::OnStart();
    if (healthy)
        EventAmong(healthy->Events()).Add(this, [this] { TriggerInvoked(); });
}

void OwnHealthTrigger::OnEnd() {
    Base::OnEnd();
    if (healthy)
        EventAmong(healthy->Events()).Remove(this);
}

ENGINE_DESCRIBE(GotHitTrigger) {
    OfferNode(type, "Triggers/Healthy/Got Hit");
}

ENGINE_DESCRIBE(GotKilledTrigger) {
    OfferNode(type, "Triggers/Healthy/Got Killed");
}

ENGINE_DESCRIBE(KilledAUnitTrigger) {
    OfferNode(type, "Triggers/Healthy/Killed a Unit");
    ENGINE_FIELD(killedUnitPropertyName);
}

void KilledAUnitTrigger::OnStart() {
    Base::OnStart();
    HealthiesTracker::OnHealthyDeath().Add(this, &KilledAUnitTrigger::OnHealthyDeath);
}

void KilledAUnitTrigger::OnEnd() {
    Base::OnEnd();
    HealthiesTracker::OnHealthyDeath().Remove(this);
}

void KilledAUnitTrigger::OnHealthyDeath(Healthies::Healthy& victim, const Healthies::HitInfo& hit) {
    // The event also reports kills by others. The check on actor keeps a hit without a hitter from
    // matching a node without an actor.
    if (!actor || hit.hitter != actor)
        return;
    // Filled in before the branch starts, so its first update can already read the victim.
    TriggerInvoked([&](SecondaryBlackboard& blackboard) {
        blackboard.SetPavroActorProperty(Engine::StringHash(killedUnitPropertyName),
                                         ComponentProvider::GetComponent<PavroActor>(victim.Owner()));
    });
}

}
