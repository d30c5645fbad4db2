// The state and the task that run a whole behaviour tree.
#pragma once

#include "ai/brain/AssetTrail.h"
#include "ai/brain/State.h"
#include "ai/trees/BehaviourTree.h"

namespace PavroKit::AI3 {

/// A node that holds a tree: its own, or the agent's copy of the asset that it names.
template <class Node>
class TreeRunner : public Node {
    ENGINE_TEMPLATE(TreeRunner, Node) {
        ENGINE_FIELD(externalBehaviourTree);
        ENGINE_FIELD(internalBehaviourTree);
    }

public:
    AI3::InternalBehaviourTree& InternalBehaviourTree() { return internalBehaviourTree; }
    /// That of the agent's copy; none without one.
    AI3::InternalBehaviourTree* ExternalBehaviourTree() const {
        return curExternalBehaviourTree ? &curExternalBehaviourTree->Tree() : nullptr;
    }
    /// The one to edit.
    AI3::InternalBehaviourTree& AvailableBehaviourTree() {
        return externalBehaviourTree ? externalBehaviourTree->Tree() : internalBehaviourTree;
    }

    void Clone(const AssetTrail& trail) override {
        curExternalBehaviourTree = trail.Copy(externalBehaviourTree);
        if (!curExternalBehaviourTree)
            internalBehaviourTree.Clone(trail);
    }

    void OnDrawDebug() override { std::ranges::for_each(ActiveTree().Nodes(), &AIBTNode::OnDrawDebug); }
    void OnDrawDebugSelected() override { std::ranges::for_each(ActiveTree().Nodes(), &AIBTNode::OnDrawDebugSelected); }

protected:
    void OnInitialize() override { ActiveTree().Initialize(this->agent); }

    AI3::InternalBehaviourTree& ActiveTree() {
        return curExternalBehaviourTree ? curExternalBehaviourTree->Tree() : internalBehaviourTree;
    }

    Ref<BehaviourTree> curExternalBehaviourTree;

private:
    Ref<BehaviourTree> externalBehaviourTree;
    AI3::InternalBehaviourTree internalBehaviourTree;
};

/// Makes one pass over its tree in every tick, and completes when the tree succeeds or fails.
class BehaviourTreeState final : public TreeRunner<ActionState> {
    ENGINE_TYPE(BehaviourTreeState, TreeRunner<ActionState>);

public:
    void FrameUpdate() override;
    void OnDestroyed() override;

private:
    void OnTerminate() override { ActiveTree().Root().Reset(); }
};

/// Answers for a tree within the tree. Its nodes do not hear that the outer tree is destroyed.
class SubBehaviourTreeTaskNode final : public TreeRunner<TaskNode> {
    ENGINE_TYPE(SubBehaviourTreeTaskNode, TreeRunner<TaskNode>);

    BTNodeState OnUpdate() override { return ActiveTree().Update(); }
    void OnReset() override { ActiveTree().Root().Reset(); }
};

}
