#pragma once

#include "ai/brain/BrainNode.h"
#include "core/graph/nodes/BTComposites.h"

namespace PavroKit::AI3 {

/// A node of an agent's behaviour tree.
class AIBTNode : public BTNode, public BrainNode {
    ENGINE_TYPE(AIBTNode, BTNode);

public:
    void Initialize(const Ref<AIAgent>& owningAgent);
};

class RootNode final : public BTRoot<AIBTNode> {
    ENGINE_TYPE(RootNode, BTRoot<AIBTNode>);
};

/// A leaf, which does one piece of work for the agent.
class TaskNode : public AIBTNode {
    ENGINE_TYPE(TaskNode, AIBTNode);

public:
    bool HasInputPort() const final { return true; }
    bool HasOutputPort() const final { return false; }
    bool MultiInputs() const final { return true; }
    bool MultiOutputs() const final { return false; }
};

/// Acts in `OnStart`, and succeeds in the same tick.
class InstantTask : public TaskNode {
    ENGINE_TYPE(InstantTask, TaskNode);

protected:
    InstantTask() = default;

    BTNodeState OnUpdate() final { return BTNodeState::Success; }
};

/// Holds an effect from `OnStart` until the tree resets it, so it belongs under a parallel node. A reset runs `OnEnd`
/// even when the task has not started.
class HeldTask : public TaskNode {
    ENGINE_TYPE(HeldTask, TaskNode);

protected:
    HeldTask() = default;

    BTNodeState OnUpdate() final { return BTNodeState::Running; }
};

}
