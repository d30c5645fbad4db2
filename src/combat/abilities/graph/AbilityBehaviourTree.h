// Trees inside trees: the nested tree, the asset that shares one among abilities, and the task that runs either.
#pragma once

#include "combat/abilities/graph/AbilityNode.h"

namespace PavroKit::CharacterControls {

/// A tree with one root. Content writes it as the list of the root's children.
class InternalBehaviourTree final : public IBTNodesContainer<AbilityNode> {
    ENGINE_RECORD(InternalBehaviourTree);

public:
    std::span<AbilityNode* const> Nodes() override;
    AbilityNode* PassiveNode() override { return nullptr; }
    AbilityNode* ActiveNode() override { return nullptr; }
    AbilityNode* RootNode() override;

    BTNodeState Update() { return RootNode()->Update(); }
    void OnDestroyed();

private:
    std::shared_ptr<CharacterControls::RootNode> root;

    std::vector<AbilityNode*> nodes;
};

/// The nested trees that are being copied, outermost first.
using TreePath = std::vector<const InternalBehaviourTree*>;

/// A tree that several abilities use. Each sub-tree task runs a copy of its own.
class AbilityBehaviourTree final : public DataAsset {
    ENGINE_TYPE(AbilityBehaviourTree, DataAsset);

public:
    InternalBehaviourTree& Tree() { return behaviourTree; }
    /// On a fresh copy: has its own sub-tree tasks copy their trees.
    void Clone(TreePath path = {});

protected:
    void OnDestroyed() override { behaviourTree.OnDestroyed(); }

private:
    InternalBehaviourTree behaviourTree;
};

/// Runs a whole nested tree, and ends with its result.
class SubBehaviourTreeTaskNode final : public AbilityTaskNode {
    ENGINE_TYPE(SubBehaviourTreeTaskNode, AbilityTaskNode);

public:
    /// Copies the external tree, or those that the internal one uses. Before initialization; harmless twice.
    void Clone(TreePath path = {});
    static void CloneAllAmong(std::span<AbilityNode* const> nodes, const TreePath& path = {});

    CharacterControls::InternalBehaviourTree& InternalBehaviourTree() { return internalBehaviourTree; }
    /// The copy of the external tree, or none.
    CharacterControls::InternalBehaviourTree* ExternalBehaviourTree();
    /// The tree as it is authored.
    CharacterControls::InternalBehaviourTree& AvailableBehaviourTree();

    void OnDestroyed() override;

private:
    void OnInitialize() override;
    BTNodeState OnUpdate() override { return ActiveBehaviourTree().Update(); }
    void OnReset() override { ActiveBehaviourTree().RootNode()->Reset(); }
    std::shared_ptr<BTNode> CloneContent() override { return RefuseToBeCopied(); }

    void CloneWithinInternalTree(TreePath path);
    CharacterControls::InternalBehaviourTree& ActiveBehaviourTree();

    Ref<AbilityBehaviourTree> externalBehaviourTree;
    CharacterControls::InternalBehaviourTree internalBehaviourTree;

    Ref<AbilityBehaviourTree> curExternalBehaviourTree;
    bool containsItself = false;
};

}
