#pragma once

#include "combat/abilities/graph/AbilityNode.h"
#include "core/graph/nodes/BTDecorators.h"

namespace PavroKit::CharacterControls {

/// Waits for an event, and runs its child each time that it comes. Each run has its own pooled copy of the child, and
/// advances once per frame on the ability's host, whether or not the host is paused.
class TriggerAbilityNode : public AbilityNode {
    ENGINE_TYPE(TriggerAbilityNode, AbilityNode);

public:
    bool HasInputPort() const override { return true; }
    bool HasOutputPort() const override { return true; }
    bool MultiInputs() const override { return false; }
    bool MultiOutputs() const override { return false; }

protected:
    /// Whether the kind tells its branches something about the event.
    virtual bool UseTriggerBlackboard() const = 0;

    /// Starts a branch; `fill(SecondaryBlackboard&)` comes first.
    template <class Fill>
    void TriggerInvoked(Fill fill) {
        if (auto branch = AcceptTrigger()) {
            fill(branch->branchBlackboard);
            StartBranch(std::move(branch));
        }
    }
    void TriggerInvoked() {
        TriggerInvoked([](SecondaryBlackboard&) {});
    }

    void BindReferences() override { Bind(executionsCount); }
    void OnInitialize() override;
    void OnLateInitialize() override;
    void OnStart() override;
    BTNodeState OnUpdate() override;
    void OnEnd() override;

private:
    struct NodesBranch {
        std::shared_ptr<BTNode> branchRoot;
        SecondaryBlackboard branchBlackboard;
        /// A run ends when this changes. A routine's handle would come too late for a stop in its first step.
        int endedRuns = 0;
    };
    using Branch = std::shared_ptr<NodesBranch>;

    std::shared_ptr<BTNode> CloneContent() override { return RefuseToBeCopied(); }

    Branch AcceptTrigger();
    Branch TakeBranch();
    Branch MakeBranch() const;
    void StartBranch(Branch branch);
    Routine RunBranch(Branch branch);
    void EndRun(Branch branch);
    bool HasUsedUpItsCount() const;

    /// Runs the child itself, from the start on every trigger, in place of copies side by side.
    bool restartOnRetrigger = false;
    RepeatRules repeatRule = RepeatRules::Infinitely;
    /// Under `Count`: the triggers that it accepts in its whole life.
    BlackboardDynamicIntGetter executionsCount{1};

    std::vector<Branch> branchesPool;
    std::vector<Branch> takenBranches;
    Branch originalBranch;
    int triggersCount = 0;
    int executionsCountValue = 0;
    bool shouldEnd = false;
};

}
