/*
 * Runs trees nested in other trees and gives each sub-tree task its own copy of a shared external
 * tree. `Clone` comes first: it walks the nodes, copies external trees and descends into nested
 * tasks, carrying the path of trees entered so far to detect cycles. Initialization, updates and
 * resets then go to the active tree, which is the external copy if there is one and the internal
 * tree otherwise.
 */
#include "combat/abilities/graph/AbilityBehaviourTree.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(InternalBehaviourTree) {
    ENGINE_FIELD(root);
    type.ShortForm("root");
}

std::span<AbilityNode* const> InternalBehaviourTree::Nodes() {
    // Gathered on first use and kept as plain pointers into what `root` owns. Nodes added to the
    // tree later don't show up in the list.
    if (nodes.empty())
        RootNode()->CollectNodes(nodes);
    return nodes;
}

AbilityNode* InternalBehaviourTree::RootNode() {
    // An empty tree gets a bare root on demand, so callers never receive null.
    if (!root)
        root = std::make_shared<CharacterControls::RootNode>();
    return root.get();
}

void InternalBehaviourTree::OnDestroyed() {
    // Uses the gathered list as it is, so destroying a tree that was never walked doesn't create a
    // root for it.
    for (AbilityNode* node : nodes)
        node->OnDestroyed();
}

ENGINE_DESCRIBE(AbilityBehaviourTree) {
    type.Menu("Pavro Kit/Character Controls/Abilities/Ability Behaviour Tree");
    ENGINE_FIELD(behaviourTree);
}

void AbilityBehaviourTree::Clone(TreePath path) {
    // In a copy, a reference to the original asset leads to the copy itself.
    path.push_back(&behaviourTree);
    SubBehaviourTreeTaskNode::CloneAllAmong(behaviourTree.Nodes(), path);
}

ENGINE_DESCRIBE(SubBehaviourTreeTaskNode) {
    OfferNode(type, "Tasks/General/Sub-Behaviour Tree");
    ENGINE_FIELD(externalBehaviourTree);
    ENGINE_FIELD(internalBehaviourTree);
    type.Annotate(HideInGraphInspector(), "internalBehaviourTree");
}

void SubBehaviourTreeTaskNode::CloneAllAmong(std::span<AbilityNode* const> nodes, const TreePath& path) {
    for (AbilityNode* node : nodes)
        if (auto* task = Engine::Cast<SubBehaviourTreeTaskNode>(node))
            task->Clone(path);
}

void SubBehaviourTreeTaskNode::Clone(TreePath path) {
    // A second call keeps the existing copy, along with any state its nodes hold.
    if (curExternalBehaviourTree)
        return;

    // Only trees that enclose this task count. If A holds a task for B, and B one for A, the inner
    // task finds A on the path and falls back to its internal tree. Two tasks side by side in A
    // may both use B, since each gets its own copy of the path.
    if (externalBehaviourTree && std::ranges::find(path, &externalBehaviourTree->Tree()) != path.end()) {
        ReportError(fmt::format("The tree {} contains itself.", externalBehaviourTree->Name()));
        externalBehaviourTree = nullptr;
    }
    if (!externalBehaviourTree)
        return CloneWithinInternalTree(std::move(path));

    // The original's tree is recorded here and the copy adds its own in its `Clone`, so a link to
    // either one is recognized.
    path.push_back(&externalBehaviourTree->Tree());
    curExternalBehaviourTree = Engine::Clone(externalBehaviourTree);
    curExternalBehaviourTree->Clone(std::move(path));
}

void SubBehaviourTreeTaskNode::CloneWithinInternalTree(TreePath path) {
    // A "#name" link has led back here. The tree is still being walked, so the outer call drops it.
    if (std::ranges::find(path, &internalBehaviourTree) != path.end()) {
        containsItself = true;
        return;
    }

    path.push_back(&internalBehaviourTree);
    CloneAllAmong(internalBehaviourTree.Nodes(), path);
    // The walk over the internal tree has ended, so replacing it no longer destroys nodes that are
    // being iterated. The exchange also clears the flag for a later call.
    if (std::exchange(containsItself, false)) {
        ReportError("The internal tree contains itself.");
        internalBehaviourTree = {};
    }
}

InternalBehaviourTree* SubBehaviourTreeTaskNode::ExternalBehaviourTree() {
    return curExternalBehaviourTree ? &curExternalBehaviourTree->Tree() : nullptr;
}

// Gives the shared asset's own tree, not this task's copy, so a change made through it reaches
// every user of the asset.
InternalBehaviourTree& SubBehaviourTreeTaskNode::AvailableBehaviourTree() {
    return externalBehaviourTree ? externalBehaviourTree->Tree() : internalBehaviourTree;
}

InternalBehaviourTree& SubBehaviourTreeTaskNode::ActiveBehaviourTree() {
    // Until `Clone` has run this is the internal tree, even when an external one is set. That is
    // why cloning must precede initialization.
    return curExternalBehaviourTree ? curExternalBehaviourTree->Tree() : internalBehaviourTree;
}

void SubBehaviourTreeTaskNode::OnInitialize() {
    for (AbilityNode* node : ActiveBehaviourTree().Nodes())
        node->Initialize(*ability);
}

void SubBehaviourTreeTaskNode::OnDestroyed() {
    // The copy belongs to this task alone; the shared asset is not destroyed.
    Engine::Destroy(curExternalBehaviourTree);
    // Let go of, since a tree that links back to this task would keep both alive.
    std::exchange(internalBehaviourTree, {}).OnDestroyed();
}

}
