/*
 * Runs the life cycle of a condition: dependencies, initialization, activation, checks. The public
 * methods keep the flags and call the virtual hooks, and a group passes each step on to its
 * members.
 */
#include "core/graph/conditions/BlackboardCondition.h"

#include "core/actors/PavroActor.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit {

ENGINE_DESCRIBE(BlackboardCondition) {}

void BlackboardCondition::SetDependencies(const Ref<PavroActor>& user, const BlackboardCollection* collection) {
    if (actor == user && blackboardCollection == collection)
        return;
    actor = user;
    blackboardCollection = collection;
    // Before the first activation the new user is only stored. Afterwards the condition
    // initializes at once, and a group thereby hands the user on to its members.
    if (isInitialized)
        Initialize();
}

void BlackboardCondition::Initialize() {
    isInitialized = true;
    OnInitialize();
}

void BlackboardCondition::Activate() {
    if (!isInitialized)
        Initialize();
    isActive = true;
    OnActivate();
}

void BlackboardCondition::Deactivate() {
    isActive = false;
    OnDeactivate();
}

bool BlackboardCondition::Check() {
    if (!isInitialized)
        Engine::Log::Error(uninitializedConditionError, actor.Get());
    return isInitialized && PerformCheck();
}

ENGINE_DESCRIBE(BlackboardConditionsGroup) {
    type.Menu("General/Conditions Group");
    ENGINE_FIELD(satisfactionRequirement);
    ENGINE_FIELD(conditions);
    type.ShortForm("conditions");
}

void BlackboardConditionsGroup::OnInitialize() {
    // Empty entries go before the count is taken, because the loops over `Members` dereference
    // each one.
    if (std::erase(conditions, nullptr) > 0)
        PavroDebugger::Log("Blackboard Conditions Group", "The group has an empty entry.", LogType::Error, actor.Get());
    conditionsCount = conditions.size();
    for (const auto& condition : Members())
        condition->SetDependencies(actor, blackboardCollection);
}

void BlackboardConditionsGroup::OnActivate() {
    for (const auto& condition : Members())
        condition->Activate();
}

void BlackboardConditionsGroup::OnDeactivate() {
    for (const auto& condition : Members())
        condition->Deactivate();
}

bool BlackboardConditionsGroup::PerformCheck() {
    const auto members = Members();
    // Needed for `Any`, since `any_of` over nothing is false.
    if (members.empty())
        return true;

    using enum ConditionsGroupSatisfactionRequirement;
    // Stops at the first member that fails, so later ones may go unchecked.
    if (satisfactionRequirement == All)
        return std::ranges::all_of(members, &BlackboardCondition::Check);
    if (satisfactionRequirement == Any)
        return std::ranges::any_of(members, &BlackboardCondition::Check);
    const auto passed = std::ranges::count_if(members, &BlackboardCondition::Check);
    return satisfactionRequirement != None || passed == 0;
}

std::span<const BlackboardConditionsGroup::Children::value_type> BlackboardConditionsGroup::Members() const {
    // Conditions added after the count was taken are left out. The minimum covers a list that has
    // shrunk: with 3 counted and 2 left, the span has 2.
    return std::span(conditions).first(std::min(conditionsCount, conditions.size()));
}

}
