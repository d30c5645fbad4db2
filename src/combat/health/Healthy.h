#pragma once

#include "combat/health/HealthyEvents.h"
#include "combat/health/ITargetPoint.h"
#include "core/modules/InternallyModularComponent.h"
#include "core/saving/IResettable.h"
#include "core/variables/PavroVariable.h"

namespace Engine {
class ParticleEffect;
}

namespace PavroKit::Healthies {

/// The base of the modules of a `Healthy`. One subscribes to its owner's events when it is enabled.
class HealthyModule : public InternalModule {
    ENGINE_TYPE(HealthyModule, InternalModule);

public:
    void Initialize(Ref<Healthy> owner);

    /// Whether its owner keeps it disabled from death to revive.
    virtual bool DisableOnDeath() const = 0;

protected:
    /// Unsubscribes from all of the owner's events.
    void OnDisabled() override;

    /// A copy of an effect's template, centred on the owner; none without a template.
    Ref<Engine::ParticleEffect> AttachCopy(const Ref<Engine::ParticleEffect>& effectTemplate) const;
    /// Logs that the module lacks something that it needs, such as "a NavAgent".
    void ReportMissing(std::string_view what) const;

    Ref<Healthy> healthy;
};

using HealthyModulesContainer = ModulesContainer<HealthyModule>;

/// The health of one actor, and the one way in for all damage and healing.
///
/// It settles its health at the end of its first frame; reading it before `OnInitialize` logs an error.
class Healthy : public InternallyModularComponent<HealthyModule>, public ITargetPoint, public IResettable {
    ENGINE_TYPE(Healthy, InternallyModularComponent<HealthyModule>);

public:
    bool IsInitialized() const { return isInitialized; }
    /// Until its health has settled and, where it was saved, has come back whole with the maximum that what adds to it
    /// gives back: the frame after the first.
    bool IsRestoring() const { return !isInitialized || unrestoredHealth.has_value(); }
    float CurrentHealth() const;
    float CurrentMaxHealth() const;
    float NormalizedHealth() const;
    /// The only sign of death: a vetoed death leaves it alive at 0.
    bool IsDead() const;

    HealthyEvents& Events() { return events; }
    const Ref<SceneObject>& TargetPoint() const override { return damagePoint ? damagePoint : Owner(); }

    void TakeDamage(HitInfo hitInfo);
    void Heal(float healingAmount);
    /// In whole points, spread over game seconds. Several may run at once.
    void HealOverTime(float healingAmount, float duration);
    /// Raising the maximum heals by as much; but in the frame in which a saved health is loaded, as what adds to the
    /// maximum comes back, health only grows back to the saved one.
    void SetMaxHealth(float newMaxHealth);
    /// `reviveHealth` is a share of the maximum; 0 or less gives all of it.
    void Revive(float reviveHealth);

    /// Back to full health, without any event. The saved health is forgotten, so that the next run starts full at
    /// whatever maximum it then has.
    void ResetSavedData() override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    virtual Routine LateInitialize();
    /// Holds it clamped, and saves it as given.
    void SetCurrentHealth(float health);

private:
    void ChangeHealth(float health);
    void AnnounceHealth();
    void Die(const HitInfo& killerHit);
    Routine HealGradually(float healingAmount, float duration);

    ScriptableFloat* FollowedMaxHealth() const;
    const std::string& CurrentHealthPrefsKey();
    void ReportIfNotInitialized(std::string_view attempt) const;

    PavroFloat maxHealth{100};
    Ref<SceneObject> damagePoint;
    bool changeLayerOnDeath = true;
    Engine::Layer deathLayer;
    bool listenToMaxHealthChanges = true;
    bool enableSaveLoad = false;
    std::string saveLoadID;
    HealthyEvents events;

    float curHealth = 0;
    float curMaxHealth = 0;
    bool isDead = false;
    bool hasLoadedHealth = false;
    /// The saved health, from its load to the next frame or the first change of health that is not one of the maximum.
    std::optional<float> unrestoredHealth;
    bool isInitialized = false;
    int originalLayer = 0;
    std::string currentHealthPrefsKey;
};

/// Health as a share of its maximum, which may be 0.
inline float HealthRatio(float health, float maxHealth) {
    return maxHealth == 0 ? 0 : health / maxHealth;
}

}
