// The small tasks that glue a tree together.
#pragma once

#include "ai/trees/AIBTNode.h"
#include "core/graph/conditions/BlackboardCondition.h"
#include "core/graph/references/BlackboardGetters.h"

namespace PavroKit::AI3 {

/// Succeeds when its conditions hold, and fails when they do not.
class ConditionTask final : public TaskNode {
    ENGINE_TYPE(ConditionTask, TaskNode);

    // The conditions get the agent and its blackboard here, before OnStart activates them and
    // OnUpdate checks them.
    void OnInitialize() override { conditions.SetDependencies(agent, &agent->BlackboardCollection()); }
    void OnStart() override { conditions.Activate(); }
    // Decides in one update and never gives Running, so it does not wait for the conditions to
    // come true.
    BTNodeState OnUpdate() override { return conditions.Check() ? BTNodeState::Success : BTNodeState::Failure; }
    // Pairs with Activate in OnStart.
    void OnEnd() override { conditions.Deactivate(); }

    BlackboardConditionsGroup conditions;
};

class WaitTaskNode final : public TaskNode {
    ENGINE_TYPE(WaitTaskNode, TaskNode);

    void OnInitialize() override { Bind(waitDuration); }
    // The duration is read once per start, so a later change does not move the end. Started at 10
    // with the default of 1, the task ends at the first update at 11 or later.
    void OnStart() override { endTime = Time::Now() + waitDuration.Value(); }
    // A duration of zero or less succeeds on the first update.
    BTNodeState OnUpdate() override { return Time::Now() < endTime ? BTNodeState::Running : BTNodeState::Success; }

    BlackboardDynamicFloatGetter waitDuration{1};

    float endTime = 0;
};

class EmptyTaskNode final : public InstantTask {
    ENGINE_TYPE(EmptyTaskNode, InstantTask);
};

class DebugTaskNode final : public InstantTask {
    ENGINE_TYPE(DebugTaskNode, InstantTask);

    void OnStart() override { Engine::Log::Info(debugMessage); }

    std::string debugMessage = "Debug";
};

}
