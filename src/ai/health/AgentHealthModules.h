// The modules of a `Healthy` that need to know about agents.
#pragma once

#include "combat/health/Healthy.h"
#include "core/influences/ControlReceiver.h"

namespace PavroKit::AI3 {
class AIAgent;
}

namespace PavroKit::Healthies {

/// Makes its agent flinch: the brain pauses until a moment after the last hit, and then starts over.
class StopAIAgentOnHitModule final : public HealthyModule {
    ENGINE_TYPE(StopAIAgentOnHitModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return false; }

    void AddEffectSupressor(std::string_view suppressor) { effectSuppressors.AddController(suppressor); }
    void RemoveEffectSupressor(std::string_view suppressor) { effectSuppressors.RemoveController(suppressor); }

private:
    void OnInitialize() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void OnTakenDamage();
    Routine PauseAgent();

    float duration = 0.25f;

    Ref<AI3::AIAgent> agent;
    RoutineHandle disablingAgentEnum;
    ControlReceiver effectSuppressors;
};

/// Stops its agent's brain from death to revive.
class StopAIAgentOnDeathModule final : public HealthyModule {
    ENGINE_TYPE(StopAIAgentOnDeathModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return false; }

private:
    void OnInitialize() override;
    void OnEnabled() override;

    void OnDeath();
    void OnRevive();

    bool playOnRevive = true;

    Ref<AI3::AIAgent> agent;
    bool stopped = false;
};

/// Takes a share off every hit: the general resistance, plus those for its kind of attacker and of attack.
class DamageResistanceModule final : public HealthyModule {
    ENGINE_TYPE(DamageResistanceModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return true; }

private:
    void OnInitialize() override;
    void OnEnabled() override;

    void Resist(Healthy& target, HitEventArgs& hit);

    Ref<ScriptableFloat> damageResistanceFloat;
    Ref<ScriptableFloat> bossesDamageResistanceFloat;
    Ref<ScriptableFloat> minionsDamageResistanceFloat;
    Ref<ScriptableFloat> meleeDamageResistanceFloat;
    Ref<ScriptableFloat> rangedDamageResistanceFloat;
};

}
