#pragma once

#include "combat/health/Healthy.h"

namespace Engine {
class Slider;
}

namespace PavroKit::Healthies {

class HealthBar;

/// The base of the modules of a `HealthBar`. One is enabled exactly while its bar has a `Healthy` to show.
class HealthBarModule : public InternalModule {
    ENGINE_TYPE(HealthBarModule, InternalModule);

public:
    void Initialize(Ref<HealthBar> owner);

protected:
    /// A module that lacks a reference which it needs is reported once, and gets none of the calls.
    virtual bool IsSetUp() const = 0;

    virtual void OnHooked() {}
    /// After `OnHooked`, as soon as the health can be read.
    virtual void OnHealthyInitialized() {}
    /// Its listeners on the bar and on the `Healthy` are gone already.
    virtual void OnUnhooked() {}

    Ref<HealthBar> healthBar;
    /// What the bar shows, from `OnHooked` on.
    Ref<Healthy> healthy;

private:
    void OnEnabled() final;
    void OnDisabled() final;
};

using HealthBarModulesContainer = ModulesContainer<HealthBarModule>;

/// Shows the health of a `Healthy` on a slider, and hands every value that it draws to its modules.
class HealthBar final : public InternallyModularComponent<HealthBarModule> {
    ENGINE_TYPE(HealthBar, InternallyModularComponent<HealthBarModule>);

public:
    const Ref<Healthies::Healthy>& Healthy() const { return healthy; }
    /// Plays the bar even while that is disabled. None stops it.
    void SetHealthy(Ref<Healthies::Healthy> newHealthy);

    float DamageTakenUpdateDuration() const { return damageTakenUpdateDuration; }
    float HealUpdateDuration() const { return healUpdateDuration; }
    float MaxHealthUpdateDuration() const { return maxHealthUpdateDuration; }
    float ReviveUpdateDuration() const { return reviveUpdateDuration; }

    /// With the health and the maximum as they are drawn.
    Event<float, float> HealthUpdated;

private:
    struct Reading {
        float health = 0;
        float maxHealth = 0;
    };

    void OnCreated() override;
    void OnEnabled() override { Hook(); }
    void OnDisabled() override { Unhook(); }

    void InitializeModules();
    void Hook();
    void Unhook();

    void OnHealthyInitialized() { Update(0); }
    void OnTakenDamage() { Update(damageTakenUpdateDuration); }
    void OnHeal() { Update(healUpdateDuration); }
    void OnMaxHealthChange() { Update(maxHealthUpdateDuration); }
    void OnRevive() { Update(reviveUpdateDuration); }

    void Update(float duration);
    void DrawStep(float t);
    void Draw(Reading reading);

    Ref<Healthies::Healthy> healthy;
    Ref<Engine::Slider> bar;
    float damageTakenUpdateDuration = 0;
    float healUpdateDuration = 0.5f;
    float maxHealthUpdateDuration = 1;
    float reviveUpdateDuration = 1;

    bool modulesInitialized = false;
    Reading displayed;
    Reading start;
    Reading target;
    RoutineHandle updating;
};

}
