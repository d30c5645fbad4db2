/*
 * Small graph steps that mostly finish in one update. The two number tasks compute with KHelper
 * and write the result to a shared variable or an advanced float; RandomDecisionTask turns a
 * chance and a count of failures into Success or Failure. The remaining tasks have most of their
 * behavior in the header, and here only describe their fields to the editor or log something.
 */
#include "combat/abilities/tasks/UtilityTasks.h"

#include "core/utilities/KHelper.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/text/Format.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(ManipulateScriptableFloatTaskNode) {
    OfferNode(type, "Tasks/Numbers/Manipulate Scriptable Float");
    ENGINE_FIELD(scriptableFloat);
    ENGINE_FIELD(operationValue);
    ENGINE_FIELD(operation);
}

BTNodeState ManipulateScriptableFloatTaskNode::OnUpdate() {
    // The property may hold an object of another type, in which case the cast gives nothing. That
    // is reported, yet the task still returns Success.
    if (const auto variable = scriptableFloat.Value().As<ScriptableFloat>())
        variable->Set(KHelper::PerformOperationOnNumber(variable->Value(), operationValue.Value(), operation));
    else
        ReportError("There is no scriptable float to change.");
    return BTNodeState::Success;
}

ENGINE_DESCRIBE(NumberOperationTaskNode) {
    OfferNode(type, "Tasks/Numbers/Number Operation");
    ENGINE_FIELD(main);
    ENGINE_FIELD(operationValue);
    ENGINE_FIELD(operation);
    ENGINE_FIELD(resultStorage);
}

BTNodeState NumberOperationTaskNode::OnUpdate() {
    // The result is written through the handle, and neither operand is changed unless it reads
    // from that same float. Without a handle nothing is computed.
    if (const AdvancedFloatHandle result = resultStorage.Value())
        result->SetValue(KHelper::PerformOperationOnNumber(main.Value(), operationValue.Value(), operation));
    else
        ReportError("There is no advanced-float property to store the result in.");
    return BTNodeState::Success;
}

ENGINE_DESCRIBE(RandomDecisionTask) {
    OfferNode(type, "Tasks/Random/Random Decision");
    ENGINE_FIELD(probability);
    ENGINE_FIELD(guaranteeEvery);
}

BTNodeState RandomDecisionTask::OnUpdate() {
    // True once guaranteeEvery - 1 tries in a row have failed. With 3, two failures bring
    // failedTries to 2, and 2 >= 2 makes the third try succeed.
    const bool isDue = failedTries >= guaranteeEvery - 1;
    Engine::Log::Info(
        fmt::format("{} {} >= {} ? {}", guaranteeEvery, failedTries, guaranteeEvery - 1, Engine::Format::Bool(isDue)));

    // With guaranteeEvery at 0, isDue is already true, since 0 >= -1, so the test for above 0 is
    // what switches the guarantee off. A try that is due succeeds without rolling.
    const bool succeeds = (guaranteeEvery > 0 && isDue) || Roll();
    // Success of either kind, rolled or guaranteed, starts the count again.
    failedTries = succeeds ? 0 : failedTries + 1;
    return succeeds ? BTNodeState::Success : BTNodeState::Failure;
}

bool RandomDecisionTask::Roll() const {
    const float chance = probability.Evaluate();
    // The test for above 0 keeps a chance of 0 from succeeding when the random value is exactly 0,
    // which >= alone would let through.
    return chance > 0 && chance >= Engine::Random::Value();
}

ENGINE_DESCRIBE(ConditionAbilityTask) {
    OfferNode(type, "Tasks/Utilities/Condition");
    ENGINE_FIELD(conditions);
}

void ConditionAbilityTask::InitializeCopy(const AbilityNode& original) {
    // All copies ask the same condition objects, so that one with a memory has only one.
    conditions = static_cast<const ConditionAbilityTask&>(original).conditions;
}

ENGINE_DESCRIBE(EmptyTaskNode) {
    OfferNode(type, "Tasks/General/Empty");
}

ENGINE_DESCRIBE(WaitTaskNode) {
    OfferNode(type, "Tasks/General/Wait");
    ENGINE_FIELD(waitDuration);
}

ENGINE_DESCRIBE(DebugBreakTaskNode) {
    OfferNode(type, "Tasks/Debugging/Break");
}

ENGINE_DESCRIBE(DebugErrorTaskNode) {
    OfferNode(type, "Tasks/Debugging/Debug Error");
    ENGINE_FIELD(message);
}

ENGINE_DESCRIBE(DebugLogTaskNode) {
    OfferNode(type, "Tasks/Debugging/Debug Log");
    ENGINE_FIELD(message);
}

ENGINE_DESCRIBE(DebugLogActorTestNode) {
    OfferNode(type, "Tasks/Debugging/Debug Log Actor");
    ENGINE_FIELD(targetActor);
}

void DebugLogActorTestNode::OnStart() {
    const Ref<PavroActor> target = targetActor.Value();
    Engine::Log::Info(Engine::Identify(target.Get()), target.Get());
}

}
