/*
 * Checks blackboard values and actor distances against authored targets, as conditions of a graph.
 * Each condition binds its getters to the inherited blackboard collection at initialization and
 * reads them afresh in each check. The two distance conditions also fix their threshold at
 * initialization, squared, and pass the object they find to a check in their shared base.
 */
#include "core/graph/conditions/PropertyConditions.h"

#include "core/logging/PavroDebugger.h"
#include "core/utilities/KHelper.h"

namespace PavroKit {

ENGINE_DESCRIBE(BlackboardBoolCondition) {
    type.Menu("Logical/Bool");
    ENGINE_FIELD(target);
    ENGINE_FIELD(targetState);
}

ENGINE_DESCRIBE(BlackboardIntCondition) {
    type.Menu("Logical/Int");
    ENGINE_FIELD(targetInt);
    ENGINE_FIELD(value);
    ENGINE_FIELD(relation);
}

void BlackboardIntCondition::OnInitialize() {
    targetInt.Initialize(blackboardCollection);
    value.Initialize(blackboardCollection);
}

bool BlackboardIntCondition::PerformCheck() {
    // Both sides become floats because the relation helper is shared with the distance check. Ints
    // are exact in a float up to 16,777,216 either way.
    const auto measured = static_cast<float>(targetInt.Value());
    return KHelper::IsNumberRelationValid(measured, static_cast<float>(value.Value()), relation);
}

// The relation is private to this base, so it is bound here and not in the descriptions of the
// derived conditions.
ENGINE_DESCRIBE(BlackboardDistanceConditionBase) {
    ENGINE_FIELD(relation);
}

bool BlackboardDistanceConditionBase::IsDistanceValid(const SceneObject* other) const {
    // Without both ends there is nothing to measure, so the answer is false whatever the relation.
    // When both are missing, the message names the target.
    if (!other || !actor) {
        PavroDebugger::Log("Blackboard Distane Condition",
                           other ? "There is no actor to measure from, can't perform distance check."
                                 : "Target is null, can't perform distance check. Will never satisfy.",
                           LogType::Error, actor.Get());
        return false;
    }
    // Squares are compared with squares, which spares a square root. With a distance of 5 the
    // threshold is 25, and a target 3 and 4 units away along two axes measures 9 + 16 = 25.
    const float measured = Math::SqrDistance(other->Position(), actor->Owner()->Position());
    return KHelper::IsNumberRelationValid(measured, sqrDistance, relation);
}

ENGINE_DESCRIBE(BlackboardDistanceCondition) {
    type.Menu("Positioning/Distance");
    ENGINE_FIELD(target);
    ENGINE_FIELD(distance);
}

void BlackboardDistanceCondition::OnInitialize() {
    // The distance is an authored constant, so it needs no blackboard and can be squared before
    // the target is bound.
    SetThreshold(distance);
    target.Initialize(blackboardCollection);
}

ENGINE_DESCRIBE(BlackboardDistanceToActorCondition) {
    type.Menu("Positioning/Distance To Actor");
    ENGINE_FIELD(target);
    ENGINE_FIELD(targetDistance);
}

void BlackboardDistanceToActorCondition::OnInitialize() {
    target.Initialize(blackboardCollection);
    // Must come before the threshold is set, since the distance may itself be read from the
    // blackboard. Later changes of that property do not move the threshold.
    targetDistance.Initialize(blackboardCollection);
    SetThreshold(targetDistance.Value());
}

bool BlackboardDistanceToActorCondition::PerformCheck() {
    const Ref<PavroActor> other = target.Value();
    // An unset actor is passed on as null, so the base reports it and the check fails.
    return IsDistanceValid(other ? other->Owner().Get() : nullptr);
}

}
