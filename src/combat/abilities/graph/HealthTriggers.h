// The triggers that listen to hits and deaths.
#pragma once

#include "combat/abilities/graph/TriggerAbilityNode.h"
#include "combat/health/HealthyEvents.h"

namespace PavroKit::CharacterControls {

/// Fires on an event of the actor's own health, and never for an actor without any.
class OwnHealthTrigger : public TriggerAbilityNode {
    ENGINE_TYPE(OwnHealthTrigger, TriggerAbilityNode);

protected:
    virtual Event<Healthies::Healthy&, const Healthies::HitInfo&>& EventAmong(Healthies::HealthyEvents& events) = 0;

private:
    bool UseTriggerBlackboard() const override { return false; }
    void OnInitialize() override;
    void OnStart() override;
    void OnEnd() override;

    Ref<Healthies::Healthy> healthy;
};

/// Dodged hits count too.
class GotHitTrigger final : public OwnHealthTrigger {
    ENGINE_TYPE(GotHitTrigger, OwnHealthTrigger);

    Event<Healthies::Healthy&, const Healthies::HitInfo&>& EventAmong(Healthies::HealthyEvents& events) override {
        return events.OnTakenDamage;
    }
};

class GotKilledTrigger final : public OwnHealthTrigger {
    ENGINE_TYPE(GotKilledTrigger, OwnHealthTrigger);

    Event<Healthies::Healthy&, const Healthies::HitInfo&>& EventAmong(Healthies::HealthyEvents& events) override {
        return events.OnDeath;
    }
};

/// Fires when the actor kills a unit whose death is tracked globally, and tells the branch who that was.
class KilledAUnitTrigger final : public TriggerAbilityNode {
    ENGINE_TYPE(KilledAUnitTrigger, TriggerAbilityNode);

    bool UseTriggerBlackboard() const override { return true; }
    void OnStart() override;
    void OnEnd() override;
    void OnHealthyDeath(Healthies::Healthy& victim, const Healthies::HitInfo& hit);

    std::string killedUnitPropertyName = "Unit Killed";
};

}
