/*
 * Holds a behaviour tree and passes initialization, cloning and destruction on to each of its
 * nodes. All three walk the flat list from Nodes, whereas an update enters at the root.
 */
#include "ai/trees/BehaviourTree.h"

namespace PavroKit::AI3 {

void IBehaviourTree::Initialize(const Ref<AIAgent>& agent) {
    for (AIBTNode* node : Nodes())
        node->Initialize(agent);
}

ENGINE_DESCRIBE(InternalBehaviourTree) {
    ENGINE_FIELD(root);
    ENGINE_FIELD(nodes);
    type.ShortForm([](InternalBehaviourTree& self, const Engine::ContentNode& node, Engine::ContentReader& reader) {
        // Returning false declines the short form. Otherwise the root gets a single empty child
        // slot, which the reader fills from this node.
        if (node.Kind().empty())
            return false;
        self.root.Children() = {nullptr};
        reader.Read(self.root.Children().front(), node);
        return true;
    });
}

std::span<AIBTNode* const> InternalBehaviourTree::Nodes() {
    // Collected on the first call and kept, so nodes added later are not seen. The list holds
    // plain pointers; the nodes stay owned by the tree.
    if (allNodes.empty()) {
        root.CollectNodes(allNodes);
        for (const auto& node : nodes)
            if (node)
                node->CollectNodes(allNodes);
    }
    return allNodes;
}

AIBTNode* InternalBehaviourTree::PassiveNode() {
    throw std::logic_error("Not implemented: an agent's tree has no passive node.");
}

AIBTNode* InternalBehaviourTree::ActiveNode() {
    throw std::logic_error("Not implemented: an agent's tree has no active node.");
}

void InternalBehaviourTree::Clone(const AssetTrail& trail) {
    for (AIBTNode* node : Nodes())
        node->Clone(trail);
}

void InternalBehaviourTree::OnDestroyed() {
    for (AIBTNode* node : Nodes())
        node->OnDestroyed();
}

ENGINE_DESCRIBE(BehaviourTree) {
    type.Menu("Pavro Kit/AI3/Behaviour Tree");
    ENGINE_FIELD(behaviourTree);
}

}
