/*
 * Runs the life of a condition: activation clears the last result, a check calls the subclass's
 * PerformCheck, and a pass goes through Satisfy, which reports and deactivates. A group gives its
 * children a callback to itself, so it can be satisfied either by their reports or by its own
 * check. A ticking condition adds a task that repeats the check frame by frame until deactivation
 * cancels it.
 */
#include "core/conditions/Condition.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit {

ENGINE_DESCRIBE(Condition) {}

void Condition::Initialize() {
    isInitialized = true;
    OnInitialize();
}

void Condition::Activate(bool performCheck) {
    if (!isInitialized)
        Initialize();
    checkPerformedOnActivation = performCheck;
    isActive = true;
    isSatisfied = false;
    OnActivate();
    // OnActivate may already have satisfied and stopped the condition, as when the last child of a
    // group passes during its own activation. The test of isActive then skips a second check.
    if (isActive && performCheck)
        Check();
}

void Condition::Deactivate() {
    isActive = false;
    OnDeactivate();
}

bool Condition::Check() {
    if (!isInitialized) {
        Engine::Log::Error(uninitializedConditionError);
        return false;
    }
    if (PerformCheck()) {
        Satisfy();
        return true;
    }
    // Clearing the flag lets a later pass report again; while it stays set, Satisfy returns early.
    isSatisfied = false;
    return false;
}

void Condition::Satisfy() {
    if (isSatisfied)
        return;
    // Set before the callbacks, so a listener that checks again doesn't cause a second report.
    // Deactivate leaves the flag alone, which is why Evaluate can still read it.
    isSatisfied = true;
    OnSatisfy();
    onSatisfied();
    Deactivate();
}

bool Condition::Evaluate() {
    Activate(true);
    const bool satisfied = isSatisfied;
    Deactivate();
    return satisfied;
}

ENGINE_DESCRIBE(ConditionsGroup) {
    ENGINE_FIELD(satisfactionRequirement);
    ENGINE_FIELD(conditions);
    type.ShortForm("conditions");
}

void ConditionsGroup::OnInitialize() {
    // Empty entries go before the count is taken, because Members() spans that many entries and
    // the loops over it don't test for null. Until then the count is 0 and those loops do nothing.
    if (std::erase(conditions, nullptr) > 0)
        PavroDebugger::Log("Conditions Group", "The group has an empty entry.", LogType::Error);
    conditionsCount = conditions.size();
}

void ConditionsGroup::OnActivate() {
    // What a child found in an earlier activation must not count while it waits for its turn.
    for (const auto& child : Members())
        child->isSatisfied = child->isCountedByGroup = false;

    for (const auto& child : Members()) {
        child->SetOnSatisfied({this, &ConditionsGroup::OnChildSatisfied});
        child->Activate(checkPerformedOnActivation);
    }
}

void ConditionsGroup::OnDeactivate() {
    for (const auto& child : Members()) {
        child->Deactivate();
        child->SetOnSatisfied(nullptr);
    }
}

void ConditionsGroup::OnChildSatisfied() {
    // A child may pass, fail and pass again; it counts once.
    for (const auto& child : Members())
        child->isCountedByGroup |= child->isSatisfied;

    using enum ConditionsGroupSatisfactionRequirement;
    if (satisfactionRequirement == Any ||
        (satisfactionRequirement == All && std::ranges::all_of(Members(), &Condition::isCountedByGroup)))
        Satisfy();
}

bool ConditionsGroup::PerformCheck() {
    if (conditionsCount == 0)
        return true;

    // Check runs on every child without stopping early, and a child that passes also reports and
    // deactivates itself. With three children of which two pass, All fails, Any holds and None
    // fails.
    const auto passed = static_cast<std::size_t>(std::ranges::count_if(Members(), &Condition::Check));
    switch (satisfactionRequirement) {
    case ConditionsGroupSatisfactionRequirement::All: return passed == conditionsCount;
    case ConditionsGroupSatisfactionRequirement::Any: return passed > 0;
    case ConditionsGroupSatisfactionRequirement::None: return passed == 0;
    }
    return true;
}

ENGINE_DESCRIBE(TickingCondition) {
    ENGINE_FIELD(activelyCheck);
}

void TickingCondition::OnActivate() {
    if (activelyCheck)
        CheckEveryFrame(updateCTS.Renew());
}

void TickingCondition::OnDeactivate() {
    updateCTS.Cancel();
}

Task TickingCondition::CheckEveryFrame(CancellationToken token) {
    // The first check comes a frame after activation. A check that passes ends the loop, since
    // Satisfy deactivates the condition and so cancels the token.
    co_await Engine::NextFrame();
    // A task outlives the object that holds the condition, which may go without deactivating it.
    while (!token.IsCancelled() && TrackedLife()->IsListening()) {
        Check();
        co_await Engine::NextFrame();
    }
}

}
