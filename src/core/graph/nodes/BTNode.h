#pragma once

#include "core/graph/nodes/GraphNode.h"

namespace PavroKit {

enum class BTNodeState { Running = 0, Success = 1, Failure = 2 };

/// A node of a behaviour tree. One run is `OnStart`, an `OnUpdate` per tick, and `OnEnd` with the result.
class BTNode : public GraphNode {
    ENGINE_TYPE(BTNode, GraphNode);

public:
    using ChildList = std::vector<std::shared_ptr<BTNode>>;

    BTNode() = default;
    explicit BTNode(ChildList children) : children(std::move(children)) {}

    bool IsStarted() const { return isStarted; }
    /// The last result, which a reset leaves as it is.
    BTNodeState State() const { return state; }
    /// May hold empty slots.
    ChildList& Children() { return children; }
    const ChildList& Children() const { return children; }
    /// None without children, and for an empty first slot.
    BTNode* FirstChild() const { return children.empty() ? nullptr : children.front().get(); }

    BTNodeState Update() {
        if (!isStarted) {
            OnStart();
            isStarted = true;
        }
        state = OnUpdate();
        if (state != BTNodeState::Running) {
            OnEnd();
            isStarted = false;
        }
        return state;
    }

    /// Ends the whole subtree, children first. Nodes that never started get `OnEnd` and `OnReset` too.
    void Reset();

    /// A copy of the subtree that shares no node with it, and has not started. It belongs to the same host.
    std::shared_ptr<BTNode> CloneNode();

    /// Appends this node and those below it, parents first, unless they are listed already. A child that is no `Node`,
    /// or that leads back up the tree, is reported and its slot emptied.
    template <std::derived_from<BTNode> Node>
    void CollectNodes(std::vector<Node*>& nodes) {
        Collect(Engine::TypeOf<Node>(), [&nodes](BTNode& found) {
            const bool isNew = std::ranges::find(nodes, &found) == nodes.end();
            if (isNew)
                nodes.push_back(static_cast<Node*>(&found));
            return isNew;
        });
    }

    // The node's shape in a drawn graph.
    virtual bool HasInputPort() const = 0;
    virtual bool HasOutputPort() const = 0;
    virtual bool MultiInputs() const = 0;
    virtual bool MultiOutputs() const = 0;

protected:
    virtual void OnInitialize() {}
    virtual void OnStart() {}
    virtual BTNodeState OnUpdate() = 0;
    virtual void OnEnd() {}
    virtual void OnReset() {}

    /// A node of the same kind with the same authored fields, and no children. Its description is all a kind needs.
    virtual std::shared_ptr<BTNode> CloneContent();
    /// Runs on a copy once it has its children. Its run-time fields are fresh and its getters unbound, so this is where
    /// a family of nodes binds it to the user of `original`, and where a kind takes what it shares with `original`.
    virtual void OnCloned([[maybe_unused]] const BTNode& original) {}

    ChildList children;

private:
    void Collect(const Engine::Type& family, const std::function<bool(BTNode&)>& add);

    BTNodeState state = BTNodeState::Running;
    bool isStarted = false;
    bool isBeingCollected = false;
};

/// What holds a behaviour tree. A kind of entry node that it lacks is none.
template <class Node>
class IBTNodesContainer {
public:
    virtual std::span<Node* const> Nodes() = 0;
    virtual Node* PassiveNode() = 0;
    virtual Node* ActiveNode() = 0;
    virtual Node* RootNode() = 0;

protected:
    ~IBTNodesContainer() = default;
};

}
