// The tasks that concern how the agent itself takes hits. Each does nothing where the module that it needs is absent.
#pragma once

#include "ai/trees/AIBTNode.h"
#include "core/graph/references/BlackboardGetters.h"

namespace PavroKit::CharacterControls {
class HealthyBasicsAnimatorModule;
}

namespace PavroKit::Healthies {
class Healthy;
class ImmunityModule;
class StopAIAgentOnHitModule;
class VisibilityModule;
}

namespace PavroKit::AI3 {

/// Runs until the agent is hit, even by a hit that it dodges.
class HitTrackerTask final : public TaskNode {
    ENGINE_TYPE(HitTrackerTask, TaskNode);

    void OnInitialize() override;
    void OnStart() override;
    BTNodeState OnUpdate() override { return gotHit ? BTNodeState::Success : BTNodeState::Running; }
    void OnEnd() override;

    void OnTakenDamage() { gotHit = true; }

    Ref<Healthies::Healthy> healthy;
    bool gotHit = false;
};

class ImmunityTask final : public HeldTask {
    ENGINE_TYPE(ImmunityTask, HeldTask);

    void OnInitialize() override;
    void OnStart() override;
    void OnEnd() override;

    std::string toggleID = "immunityTask";

    Ref<Healthies::ImmunityModule> immunityModule;
};

class HideHealthBarTask final : public HeldTask {
    ENGINE_TYPE(HideHealthBarTask, HeldTask);

    void OnInitialize() override;
    void OnStart() override;
    void OnEnd() override;

    /// The component, not its object.
    BlackboardObjectGetter healthBar;
    std::string hiderID = "hideHealthBarTask";

    Ref<Healthies::VisibilityModule> visibilityModule;
};

/// Meanwhile hits neither play their animation nor pause the agent.
class SuppressHitAnimationTask final : public HeldTask {
    ENGINE_TYPE(SuppressHitAnimationTask, HeldTask);

    void OnInitialize() override;
    void OnStart() override;
    void OnEnd() override;

    Ref<CharacterControls::HealthyBasicsAnimatorModule> healthyBasicsModule;
    Ref<Healthies::StopAIAgentOnHitModule> stopAIAgentOnHitModule;
};

}
