// The decorator rules that ability graphs and brains share, laid over a base of the family as in BTComposites.h.
#pragma once

#include "core/graph/nodes/BTNode.h"
#include "core/graph/references/BlackboardGetters.h"

namespace PavroKit {

/// A node that changes how its first child runs or answers.
template <class Node>
class BTDecorator : public Node {
    ENGINE_TEMPLATE(BTDecorator, Node) {}

public:
    bool HasInputPort() const override { return true; }
    bool HasOutputPort() const override { return true; }
    bool MultiInputs() const override { return true; }
    bool MultiOutputs() const override { return false; }
};

/// Replaces its child's result. A missing child counts as one that fails.
template <class Decorator, BTNodeState forSuccess, BTNodeState forFailure>
class BTResultDecorator : public Decorator {
    ENGINE_TEMPLATE(BTResultDecorator, Decorator) {}

protected:
    BTNodeState OnUpdate() override {
        BTNode* child = this->FirstChild();
        const BTNodeState result = child ? child->Update() : BTNodeState::Failure;
        if (result == BTNodeState::Running)
            return result;
        return result == BTNodeState::Success ? forSuccess : forFailure;
    }
};

template <class Decorator>
using BTForceFailure = BTResultDecorator<Decorator, BTNodeState::Failure, BTNodeState::Failure>;
template <class Decorator>
using BTForceSuccess = BTResultDecorator<Decorator, BTNodeState::Success, BTNodeState::Success>;
template <class Decorator>
using BTInvert = BTResultDecorator<Decorator, BTNodeState::Failure, BTNodeState::Success>;

enum class RepeatRules { Count = 0, UntilSuccess = 1, UntilFailure = 2, Infinitely = 3 };

/// Starts its child again on the tick after it has finished, until the rule is met. The kind binds `executionsCount`.
template <class Decorator>
class BTRepeat : public Decorator {
    ENGINE_TEMPLATE(BTRepeat, Decorator) {
        ENGINE_FIELD(repeatRule);
        ENGINE_FIELD(executionsCount);
        ENGINE_FIELD(failIfChildFailed);
    }

protected:
    void OnStart() override {
        curExecutionsCount = 0;
        executionsCountValue = executionsCount.Value();
    }

    BTNodeState OnUpdate() override {
        BTNode* child = this->FirstChild();
        if (!child || (repeatRule == RepeatRules::Count && executionsCountValue == 0))
            return BTNodeState::Success;

        const BTNodeState result = child->Update();
        return result != BTNodeState::Running && CountRunAndTestRule(result) ? result : BTNodeState::Running;
    }

    BlackboardDynamicIntGetter executionsCount{1};

private:
    bool CountRunAndTestRule(BTNodeState result) {
        const bool failed = result == BTNodeState::Failure;
        switch (repeatRule) {
        case RepeatRules::Count: return (failed && failIfChildFailed) || ++curExecutionsCount >= executionsCountValue;
        case RepeatRules::UntilSuccess: return !failed;
        case RepeatRules::UntilFailure: return failed;
        default: return false;
        }
    }

    RepeatRules repeatRule = RepeatRules::Infinitely;
    /// Under `Count`: stop at the first failed run.
    bool failIfChildFailed = false;

    int curExecutionsCount = 0;
    int executionsCountValue = 0;
};

}
