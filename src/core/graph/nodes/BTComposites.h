// The root and composite rules that ability graphs and brains share. Each is laid over a base of the family:
//
//     class CompositeNode : public BTComposite<AIBTNode> {
//         ENGINE_TYPE(CompositeNode, BTComposite<AIBTNode>);
//     };
//     class SequenceNode final : public BTSequence<CompositeNode> {
//         ENGINE_TYPE(SequenceNode, BTSequence<CompositeNode>);
//     };
#pragma once

#include "core/graph/nodes/BTNode.h"

namespace PavroKit {

/// Answers for its first child, and with success when it has none.
template <class Node>
class BTRoot : public Node {
    ENGINE_TEMPLATE(BTRoot, Node) {}

public:
    bool HasInputPort() const override { return false; }
    bool HasOutputPort() const override { return true; }
    bool MultiInputs() const override { return false; }
    bool MultiOutputs() const override { return false; }

protected:
    BTNodeState OnUpdate() override {
        BTNode* child = this->FirstChild();
        return child ? child->Update() : BTNodeState::Success;
    }
};

/// A node with any number of children.
template <class Node>
class BTComposite : public Node {
    ENGINE_TEMPLATE(BTComposite, Node) {}

public:
    bool HasInputPort() const override { return true; }
    bool HasOutputPort() const override { return true; }
    bool MultiInputs() const override { return true; }
    bool MultiOutputs() const override { return true; }
};

/// Runs its children one after another for as long as they answer `goOn`; the next one starts on the next tick.
template <class Composite, BTNodeState goOn>
class BTSeries : public Composite {
    ENGINE_TEMPLATE(BTSeries, Composite) {}

protected:
    void OnStart() override { targetChildIndex = 0; }

    BTNodeState OnUpdate() override {
        const std::size_t count = this->children.size();
        if (targetChildIndex >= count)
            return goOn;

        BTNode* child = this->children[targetChildIndex].get();
        const BTNodeState result = child ? child->Update() : goOn;
        if (result != goOn || targetChildIndex + 1 == count)
            return result;
        ++targetChildIndex;
        return BTNodeState::Running;
    }

private:
    std::size_t targetChildIndex = 0;
};

/// Succeeds when every child has, and fails with the first that fails.
template <class Composite>
using BTSequence = BTSeries<Composite, BTNodeState::Success>;

/// Succeeds with the first child that does, and fails when every child has.
template <class Composite>
using BTSelector = BTSeries<Composite, BTNodeState::Failure>;

/// Ticks all its children. It fails when any fails and succeeds when all have, unless the first child is its
/// controller.
template <class Composite>
class BTParallel : public Composite {
    ENGINE_TEMPLATE(BTParallel, Composite) {
        ENGINE_FIELD(firstNodeIsController);
        ENGINE_FIELD(restartCompletedNodes);
    }

protected:
    void OnStart() override {
        activeChildren.clear();
        activeChildren.reserve(this->children.size());
        for (const auto& child : this->children)
            if (child)
                activeChildren.push_back(child.get());
    }

    BTNodeState OnUpdate() override {
        if (activeChildren.empty())
            return BTNodeState::Success;
        return firstNodeIsController ? UpdateUnderController() : UpdateAsEquals();
    }

private:
    struct Tally {
        std::size_t successes = 0;
        bool anyFailed = false;
    };

    BTNodeState UpdateAsEquals() {
        const Tally tally = UpdateChildren(0, !restartCompletedNodes);
        if (tally.anyFailed) {
            for (BTNode* child : activeChildren)
                if (child->IsStarted())
                    child->Reset();
            return BTNodeState::Failure;
        }
        const bool allSucceeded =
            restartCompletedNodes ? tally.successes == activeChildren.size() : activeChildren.empty();
        return allSucceeded ? BTNodeState::Success : BTNodeState::Running;
    }

    BTNodeState UpdateUnderController() {
        const BTNodeState result = activeChildren.front()->Update();
        if (result != BTNodeState::Failure)
            UpdateChildren(1, result == BTNodeState::Running && !restartCompletedNodes);
        if (result != BTNodeState::Running)
            for (std::size_t i = 1; i < activeChildren.size(); ++i)
                activeChildren[i]->Reset();
        return result;
    }

    Tally UpdateChildren(std::size_t index, bool dropFinished) {
        Tally tally;
        // A child's work may reset this node, which ends the walk.
        while (index < activeChildren.size() && this->IsStarted()) {
            const BTNodeState result = activeChildren[index]->Update();
            tally.successes += result == BTNodeState::Success;
            tally.anyFailed |= result == BTNodeState::Failure;
            if (dropFinished && result != BTNodeState::Running && index < activeChildren.size())
                activeChildren.erase(activeChildren.begin() + static_cast<std::ptrdiff_t>(index));
            else
                ++index;
        }
        return tally;
    }

    /// The first child gives the answer, and the others run only while it does.
    bool firstNodeIsController = false;
    /// A child that has finished starts again on the next tick instead of leaving the run.
    bool restartCompletedNodes = false;

    std::vector<BTNode*> activeChildren;
};

}
