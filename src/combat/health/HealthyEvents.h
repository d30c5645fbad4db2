#pragma once

#include "combat/health/HitInfo.h"

namespace PavroKit::Healthies {

class Healthy;

/// A hit on its way in. Each listener sees what those before it have made of it.
class HitEventArgs {
public:
    explicit HitEventArgs(const HitInfo& hitInfo) : manipulatedHitInfo(hitInfo), originalHitInfo(hitInfo) {}

    const HitInfo& OriginalHitInfo() const { return originalHitInfo; }
    const HitInfo& ManipulatedHitInfo() const { return manipulatedHitInfo; }

    void OverrideHitInfo(HitInfo newHitInfo) { manipulatedHitInfo = std::move(newHitInfo); }
    void SetDamage(float newDamage) { manipulatedHitInfo.damage = newDamage; }

private:
    HitInfo manipulatedHitInfo;
    HitInfo originalHitInfo;
};

/// A heal on its way in.
class HealEventArgs {
public:
    HealEventArgs(float heal, float healthBeforeHealing)
        : manipulatedHeal(heal), healthBeforeHealing(healthBeforeHealing), originalHeal(heal) {}

    float HealthBeforeHealing() const { return healthBeforeHealing; }
    float OriginalHeal() const { return originalHeal; }
    float ManipulatedHeal() const { return manipulatedHeal; }
    void SetManipulatedHeal(float heal) { manipulatedHeal = heal; }

private:
    float manipulatedHeal;
    float healthBeforeHealing;
    float originalHeal;
};

/// The listeners' chance to veto a death.
class AboutToDieEventArgs {
public:
    bool PreventDeath() const { return preventDeath; }
    void SetPreventDeath(bool prevent) { preventDeath = prevent; }

private:
    bool preventDeath = false;
};

/// Everything that a `Healthy` announces, with a switch for each event.
struct HealthyEvents {
    ENGINE_RECORD(HealthyEvents);

    /// Drops what `listener` added to any of the events.
    void RemoveListener(const Engine::Tracked* listener);

    /// Not consulted: too much waits for `OnInitialize`.
    bool EnableOnInitializeEvent = true;
    bool EnableOnAboutToDieEvent = true;
    bool EnableOnDeathEvent = true;
    /// For both phases.
    bool EnableAboutToTakeDamageEvent = true;
    /// A dodged hit is announced regardless.
    bool EnableOnTakenDamageEvent = true;
    bool EnableOnAboutToHealEvent = true;
    bool EnableOnHealEvent = true;
    bool EnableOnHealthChangeEvent = true;
    bool EnableOnMaxHealthChangeEvent = true;
    bool EnableOnReviveEvent = true;

    Event<> OnInitialize;
    Event<Healthy&, AboutToDieEventArgs&> OnAboutToDie;
    /// With the killing hit.
    Event<Healthy&, const HitInfo&> OnDeath;
    /// Decides whether the hit lands.
    Event<Healthy&, HitEventArgs&> OnAboutToTakeDamage1;
    /// Decides how much it hurts.
    Event<Healthy&, HitEventArgs&> OnAboutToTakeDamage2;
    Event<Healthy&, const HitInfo&> OnTakenDamage;
    Event<Healthy&, HealEventArgs&> OnAboutToHeal;
    /// With the health gained.
    Event<Healthy&, float> OnHeal;
    /// With the current health.
    Event<Healthy&, float> OnHealthChange;
    Event<float> OnMaxHealthChange;
    Event<> OnRevive;
};

}
