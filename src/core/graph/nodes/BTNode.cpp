/*
 * Resets, clones and lists behaviour trees by walking from a node down through its children.
 * Cloning copies a node's authored fields without its children, then clones each child in turn.
 * Listing also repairs the tree, emptying slots that hold a foreign node or lead back to an
 * ancestor.
 */
#include "core/graph/nodes/BTNode.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit {

ENGINE_DESCRIBE(BTNode) {
    ENGINE_FIELD(children);
    type.ShortForm("children");
    type.Annotate(HideInGraphInspector(), "children");
}

void BTNode::Reset() {
    for (const auto& child : children)
        if (child)
            child->Reset();
    // Cleared before the hooks, so they already see a node that is not started.
    isStarted = false;
    OnEnd();
    OnReset();
}

std::shared_ptr<BTNode> BTNode::CloneNode() {
    std::shared_ptr<BTNode> copy = CloneContent();
    if (!copy)
        return nullptr;
    // The copied fields include the identity, and two nodes must not share a GUID.
    copy->ForgetIdentity();
    if (const auto& host = TrackedLife()->host; host && host->target)
        copy->TieTo(*host->target);

    copy->children.clear();
    copy->children.reserve(children.size());
    // Empty slots are kept, so a child has the same index in the copy.
    for (const auto& child : children)
        copy->children.push_back(child ? child->CloneNode() : nullptr);
    copy->OnCloned(*this);
    return copy;
}

std::shared_ptr<BTNode> BTNode::CloneContent() {
    // The children are an authored field too, but each makes its own copy.
    ChildList ownChildren = std::exchange(children, {});
    // The children are moved out during this call; otherwise the description would copy them as
    // well.
    std::shared_ptr<BTNode> copy = Engine::CloneDescribed(*this);
    children = std::move(ownChildren);
    return copy;
}

void BTNode::Collect(const Engine::Type& family, const std::function<bool(BTNode&)>& add) {
    // A refusal means the node is listed already, so a subtree reached by two parents is walked
    // once.
    if (!add(*this))
        return;

    // Marks the path from the start down to here. In A > B > A, B finds A still marked and empties
    // its own slot.
    isBeingCollected = true;
    for (auto& child : children) {
        if (!child)
            continue;
        if (!child->isBeingCollected && child->GetType().IsA(family)) {
            child->Collect(family, add);
            continue;
        }
        PavroDebugger::Log("Behaviour Tree",
                           fmt::format("{} can't be a child of {}: it {}.", child->GetType().Name(), GetType().Name(),
                                       child->isBeingCollected ? "is its ancestor" : "belongs in another kind of tree"),
                           LogType::Error, HoldingObject().Get());
        // Emptied only after the report, which still needs the child's name.
        child = nullptr;
    }
    isBeingCollected = false;
}

}
