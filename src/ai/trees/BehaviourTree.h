#pragma once

#include "ai/trees/AIBTNode.h"

namespace PavroKit::AI3 {

class IBehaviourTree {
public:
    /// The root first, and parents before their children.
    virtual std::span<AIBTNode* const> Nodes() = 0;
    virtual RootNode& Root() = 0;

    void Initialize(const Ref<AIAgent>& agent);
    /// One pass from the root.
    BTNodeState Update() { return Root().Update(); }

protected:
    ~IBehaviourTree() = default;
};

/// A tree with its nodes. Content may write just the node below the root.
class InternalBehaviourTree final : public IBehaviourTree, public IBTNodesContainer<AIBTNode> {
    ENGINE_RECORD(InternalBehaviourTree);

public:
    std::span<AIBTNode* const> Nodes() override;
    AI3::RootNode& Root() override { return root; }

    AIBTNode* RootNode() override { return &root; }
    /// Only ability graphs have these two, so they throw.
    AIBTNode* PassiveNode() override;
    AIBTNode* ActiveNode() override;

    /// Gives its sub-tree tasks their own copies of the external trees that they name.
    void Clone(const AssetTrail& trail);
    void OnDestroyed();

private:
    AI3::RootNode root;
    /// Those that are written apart from the root, connected to it by a link or not at all.
    std::vector<std::shared_ptr<AIBTNode>> nodes;

    std::vector<AIBTNode*> allNodes;
};

/// A tree in a file of its own, which any number of states and sub-tree tasks can name.
class BehaviourTree final : public DataAsset {
    ENGINE_TYPE(BehaviourTree, DataAsset);

public:
    InternalBehaviourTree& Tree() { return behaviourTree; }

    void Clone(const AssetTrail& trail) { behaviourTree.Clone(trail); }

private:
    InternalBehaviourTree behaviourTree;
};

}
