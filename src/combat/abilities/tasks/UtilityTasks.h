// The small tasks that glue a graph together: numbers, decisions, waiting and debugging.
#pragma once

#include "combat/abilities/graph/AbilityNode.h"
#include "core/graph/conditions/BlackboardCondition.h"
#include "core/graph/references/BlackboardSetters.h"

namespace PavroKit::CharacterControls {

class ManipulateScriptableFloatTaskNode final : public AbilityTaskNode {
    ENGINE_TYPE(ManipulateScriptableFloatTaskNode, AbilityTaskNode);

    void BindReferences() override { Bind(scriptableFloat, operationValue); }
    BTNodeState OnUpdate() override;

    BlackboardObjectGetter scriptableFloat;
    BlackboardDynamicFloatGetter operationValue{1};
    NumberOperation operation = NumberOperation::Add;
};

/// Writes through the advanced float that `resultStorage` holds, so into its variable when it has one.
class NumberOperationTaskNode final : public AbilityTaskNode {
    ENGINE_TYPE(NumberOperationTaskNode, AbilityTaskNode);

    void BindReferences() override { Bind(main, operationValue, resultStorage); }
    BTNodeState OnUpdate() override;

    BlackboardDynamicFloatGetter main{1};
    BlackboardDynamicFloatGetter operationValue{1};
    NumberOperation operation = NumberOperation::Add;
    BlackboardAdvancedFloatSetter resultStorage;
};

class RandomDecisionTask final : public AbilityTaskNode {
    ENGINE_TYPE(RandomDecisionTask, AbilityTaskNode);

    void BindReferences() override { Bind(probability); }
    BTNodeState OnUpdate() override;
    bool Roll() const;

    /// Of success, from 0 to 1.
    BlackboardAdvancedFloatGetter probability;
    /// Above 0: that many runs after the last success, it succeeds for sure.
    int guaranteeEvery = 0;

    int failedTries = 0;
};

/// Succeeds when its conditions hold. They cannot read the trigger's blackboard.
class ConditionAbilityTask final : public AbilityTaskNode {
    ENGINE_TYPE(ConditionAbilityTask, AbilityTaskNode);

    void OnInitialize() override { conditions.SetDependencies(actor, Blackboards()); }
    void InitializeCopy(const AbilityNode& original) override;
    void OnStart() override { conditions.Activate(); }
    BTNodeState OnUpdate() override { return conditions.Check() ? BTNodeState::Success : BTNodeState::Failure; }
    void OnEnd() override { conditions.Deactivate(); }

    BlackboardConditionsGroup conditions;
};

class EmptyTaskNode final : public AbilityTaskNode {
    ENGINE_TYPE(EmptyTaskNode, AbilityTaskNode);
};

class WaitTaskNode final : public AbilityTaskNode {
    ENGINE_TYPE(WaitTaskNode, AbilityTaskNode);

    void BindReferences() override { Bind(waitDuration); }
    void OnStart() override { endTime = Time::Now() + waitDuration.Value(); }
    BTNodeState OnUpdate() override { return Time::Now() < endTime ? BTNodeState::Running : BTNodeState::Success; }

    BlackboardDynamicFloatGetter waitDuration{1};

    float endTime = 0;
};

/// Marks where an editor would pause. In the game it only succeeds.
class DebugBreakTaskNode final : public AbilityTaskNode {
    ENGINE_TYPE(DebugBreakTaskNode, AbilityTaskNode);
};

class DebugErrorTaskNode final : public AbilityTaskNode {
    ENGINE_TYPE(DebugErrorTaskNode, AbilityTaskNode);

    void OnStart() override { Engine::Log::Error(message); }

    std::string message;
};

class DebugLogTaskNode final : public AbilityTaskNode {
    ENGINE_TYPE(DebugLogTaskNode, AbilityTaskNode);

    void OnStart() override { Engine::Log::Info(message); }

    std::string message;
};

class DebugLogActorTestNode final : public AbilityTaskNode {
    ENGINE_TYPE(DebugLogActorTestNode, AbilityTaskNode);

    void BindReferences() override { Bind(targetActor); }
    void OnStart() override;

    BlackboardActorGetter targetActor;
};

}
