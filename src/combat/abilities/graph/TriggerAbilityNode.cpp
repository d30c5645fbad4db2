/*
 * Turns events into runs of the child, each driven by a routine on the ability's host. A trigger
 * passes AcceptTrigger, which takes a branch from the pool or the original, then StartBranch, then
 * RunBranch, and every run finishes in EndRun. The node's own OnUpdate does not advance the child;
 * it only reports whether shouldEnd has been set by a finished run. Branches in use stay in
 * takenBranches so that OnEnd can stop them.
 */
#include "combat/abilities/graph/TriggerAbilityNode.h"

#include "combat/abilities/CharacterAbilities.h"

namespace PavroKit::CharacterControls {

namespace {

void ShareBlackboard(BTNode* root, SecondaryBlackboard& blackboard) {
    if (auto* node = Engine::Cast<AbilityNode>(root))
        node->SetTriggerBlackboard(&blackboard, true);
}

}

ENGINE_DESCRIBE(TriggerAbilityNode) {
    ENGINE_FIELD(restartOnRetrigger);
    ENGINE_FIELD(repeatRule);
    ENGINE_FIELD(executionsCount);
}

void TriggerAbilityNode::OnInitialize() {
    // Copies that were made for an earlier host would go on working for it.
    TriggerAbilityNode::OnEnd();
    branchesPool.clear();
}

void TriggerAbilityNode::OnLateInitialize() {
    // One copy is made ahead, so the first trigger need not clone. Restarting uses the child
    // itself and needs no copy.
    if (FirstChild() && !restartOnRetrigger)
        branchesPool.push_back(MakeBranch());
}

void TriggerAbilityNode::OnStart() {
    shouldEnd = false;
    executionsCountValue = executionsCount.Value();
}

BTNodeState TriggerAbilityNode::OnUpdate() {
    const bool allowsNone = repeatRule == RepeatRules::Count && executionsCountValue == 0;
    return shouldEnd || allowsNone ? BTNodeState::Success : BTNodeState::Running;
}

// EndRun takes the pointer by value, so the branch outlives its own removal from the list, and
// that removal is what ends this loop.
void TriggerAbilityNode::OnEnd() {
    while (!takenBranches.empty())
        EndRun(takenBranches.front());
}

bool TriggerAbilityNode::HasUsedUpItsCount() const {
    return repeatRule == RepeatRules::Count && triggersCount >= executionsCountValue;
}

auto TriggerAbilityNode::AcceptTrigger() -> Branch {
    // An event that is being raised still reaches a node that an earlier listener has ended.
    if (!IsStarted() || !FirstChild() || HasUsedUpItsCount())
        return nullptr;
    ++triggersCount;
    // TakeBranch finishes before the new entry is added, so a restart ends the earlier run and not
    // this one.
    return takenBranches.emplace_back(TakeBranch());
}

auto TriggerAbilityNode::TakeBranch() -> Branch {
    if (restartOnRetrigger) {
        if (!originalBranch) {
            originalBranch = std::make_shared<NodesBranch>(NodesBranch{.branchRoot = children.front()});
            ShareBlackboard(FirstChild(), originalBranch->branchBlackboard);
        }
        // Qualified with the class name to avoid the virtual call: a derived OnEnd would also
        // unsubscribe from the event, and no further trigger would arrive.
        TriggerAbilityNode::OnEnd();
        return originalBranch;
    }

    if (branchesPool.empty())
        return MakeBranch();
    Branch branch = std::move(branchesPool.back());
    branchesPool.pop_back();
    return branch;
}

auto TriggerAbilityNode::MakeBranch() const -> Branch {
    auto branch = std::make_shared<NodesBranch>(NodesBranch{.branchRoot = FirstChild()->CloneNode()});
    // The nodes keep a pointer to the blackboard, which holds because the branch stays at one heap
    // address while its shared pointer moves between the lists.
    if (UseTriggerBlackboard())
        ShareBlackboard(branch->branchRoot.get(), branch->branchBlackboard);
    return branch;
}

void TriggerAbilityNode::StartBranch(Branch branch) {
    if (branch->branchRoot && characterAbilities && characterAbilities->Owner()->IsActiveInHierarchy())
        characterAbilities->StartRoutine(RunBranch(std::move(branch)));
    else
        EndRun(std::move(branch));
}

Routine TriggerAbilityNode::RunBranch(Branch branch) {
    // Remembers which run this routine belongs to. If it starts at 2 and a stop raises the counter
    // to 3, the routine leaves after its wait without touching the branch, even if a newer run
    // already uses it.
    const int run = branch->endedRuns;
    BTNodeState result = BTNodeState::Running;
    while (result == BTNodeState::Running) {
        result = branch->branchRoot->Update();
        co_await Engine::NextFrame();
        if (branch->endedRuns != run)
            co_return;
    }

    EndRun(branch);
    const auto endingRule = result == BTNodeState::Success ? RepeatRules::UntilSuccess : RepeatRules::UntilFailure;
    shouldEnd |= repeatRule == endingRule || HasUsedUpItsCount();
}

// The counter goes up first, which tells a routine still waiting on this run to quit. The original
// is kept out of the pool, as it wraps the child itself and not a copy.
void TriggerAbilityNode::EndRun(Branch branch) {
    ++branch->endedRuns;
    std::erase(takenBranches, branch);
    if (branch->branchRoot)
        branch->branchRoot->Reset();
    if (branch != originalBranch)
        branchesPool.push_back(std::move(branch));
}

}
