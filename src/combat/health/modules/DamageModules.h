// The modules that change what a hit or a heal does. Within one phase they act in the order in which they subscribed.
#pragma once

#include "combat/health/Healthy.h"
#include "core/influences/ControlReceiver.h"

namespace PavroKit::RPG {
class Stat;
class TemporaryStatData;
}

namespace PavroKit::Healthies {

/// Turns a hit into a miss by chance.
class DodgeModule final : public HealthyModule {
    ENGINE_TYPE(DodgeModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return true; }
    Event<const HitInfo&>& OnDodge() { return onDodge; }

private:
    void OnInitialize() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void TryToDodge(Healthy&, HitEventArgs& hit);

    /// From 0 to 1.
    PavroFloat dodgeChanceAsset;
    Event<const HitInfo&> onDodge;
};

/// Wipes out every hit while any activator is held. Being disabled, as by death, drops all activators.
class ImmunityModule final : public HealthyModule {
    ENGINE_TYPE(ImmunityModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return true; }

    /// Ignored while the module is disabled.
    void AddImmunityActivator(std::string_view activatorID);
    void RemoveImmunityActivator(std::string_view activatorID) { immunityActivators.RemoveController(activatorID); }

private:
    void OnInitialize() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void EnableImmunity();
    void DisableImmunity();
    void Neutralize(Healthy&, HitEventArgs& hit) { hit.OverrideHitInfo({}); }

    bool immuneByDefault = false;
    Ref<Engine::ParticleEffect> immunePSTemplate;

    Ref<Engine::ParticleEffect> immunePS;
    ControlReceiver immunityActivators{
        {this, &ImmunityModule::EnableImmunity}, nullptr, {this, &ImmunityModule::DisableImmunity}};
};

/// Absorbs damage, also that of dodged hits, until its points are spent. It keeps its points across death.
class ShieldModule final : public HealthyModule {
    ENGINE_TYPE(ShieldModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return true; }

    float CurrentShield() const { return currentShield; }
    void SetCurrentShield(float shield);
    bool IsShieldActive() const { return isShieldActive; }

    Event<float>& OnShieldValueChanged() { return onShieldValueChanged; }
    Event<>& OnShieldActivated() { return onShieldActivated; }
    Event<>& OnShieldDeactivated() { return onShieldDeactivated; }

private:
    void OnInitialize() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Absorb(Healthy&, HitEventArgs& hit);
    void AnnounceActivity();

    /// The points are then those of a temporary stat, from that stat's next change on.
    bool linkToTempStat = false;
    Ref<RPG::Stat> stat;
    Event<float> onShieldValueChanged;
    Event<> onShieldActivated;
    Event<> onShieldDeactivated;

    float currentShield = 0;
    bool isShieldActive = false;
    /// Belongs to the actor on the same object.
    RPG::TemporaryStatData* tempStat = nullptr;
};

/// Scales every heal by a scriptable float.
class HealingMultiplierModule final : public HealthyModule {
    ENGINE_TYPE(HealingMultiplierModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return true; }

private:
    void OnInitialize() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Multiply(Healthy&, HealEventArgs& heal);

    PavroAsset<ScriptableFloat> healingMultiplierFloatAsset;

    Ref<ScriptableFloat> healingMultiplierFloat;
};

/// Heals by whatever is added to a scriptable float; setting the float heals nothing. What is added while the health is
/// being restored heals once it has been.
class HealingScriptableFloatModule final : public HealthyModule {
    ENGINE_TYPE(HealingScriptableFloatModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return true; }

private:
    void OnInitialize() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnValueAdded(float amount);
    void HealBy(float amount);
    Routine HealOnceRestored();

    PavroAsset<ScriptableFloat> healingFloatAsset;
    /// The amount is a share of the maximum health: 0.5 heals half of it.
    bool floatIsPercentage = true;

    Ref<ScriptableFloat> healingFloat;
    /// What was added while the health was still coming back.
    float waitingAmount = 0;
    RoutineHandle waiting;
};

}
