// The states that watch or change the agent's own health.
#pragma once

#include "ai/brain/State.h"
#include "combat/health/Healthy.h"
#include "core/graph/references/BlackboardGetters.h"
#include "core/utilities/NumberRelation.h"

namespace PavroKit::AI3 {

/// It listens to health events only while it plays. On an agent without health it plays on and never completes.
class HealthState : public ActionState {
    ENGINE_TYPE(HealthState, ActionState);

protected:
    void OnInitialize() override;
    /// In place of `OnPlay`.
    virtual void OnPlayWithHealth() = 0;

    bool IsDead() const { return healthy->IsInitialized() && healthy->IsDead(); }

    Ref<Healthies::Healthy> healthy;

private:
    void OnPlay() final;
    void OnConclude() final;
};

/// Completes when the agent is dead.
class DeathMonitorState final : public HealthState {
    ENGINE_TYPE(DeathMonitorState, HealthState);

    void OnPlayWithHealth() override;
};

/// Keeps the agent alive through a killing hit.
class DeathPreventerState final : public HealthState {
    ENGINE_TYPE(DeathPreventerState, HealthState);

    void OnPlayWithHealth() override;
    void OnAboutToDie(Healthies::Healthy& dying, Healthies::AboutToDieEventArgs& death);

    bool completeOnPrevention = true;
};

/// Completes when the share of health that is left stands in a relation to a target.
class HealthMonitorState final : public HealthState {
    ENGINE_TYPE(HealthMonitorState, HealthState);

    void OnInitialize() override;
    void OnPlayWithHealth() override { targetHealthPercentageValue = targetHealthPercentage.Value(); }
    void FrameUpdate() override;

    /// From 0 to 1.
    BlackboardDynamicFloatGetter targetHealthPercentage{0.5f};
    NumberRelation targetRelation = NumberRelation::Equal;

    float targetHealthPercentageValue = 0;
};

/// Completes at a hit, dodged or not, and at once when the agent is dead.
class HitMonitorState final : public HealthState {
    ENGINE_TYPE(HitMonitorState, HealthState);

    void OnPlayWithHealth() override;
    void OnTakenDamage(Healthies::Healthy& victim, const Healthies::HitInfo& hit);

    bool onlyMonitorPlayerHits = false;
};

/// Brings a dead agent back at full health and completes. On a living one it just plays on.
class ReviveState final : public HealthState {
    ENGINE_TYPE(ReviveState, HealthState);

    void OnPlayWithHealth() override;
};

}
