// The conditions that need nothing but blackboard values and positions.
#pragma once

#include "core/graph/conditions/BlackboardCondition.h"
#include "core/graph/references/BlackboardGetters.h"
#include "core/utilities/NumberRelation.h"

namespace PavroKit {

// Satisfied while a bool property equals the authored state.
class BlackboardBoolCondition final : public BlackboardCondition {
    ENGINE_TYPE(BlackboardBoolCondition, BlackboardCondition);

    void OnInitialize() override { target.Initialize(blackboardCollection); }
    // A failed read gives the getter's default, which is compared like any other value.
    bool PerformCheck() override { return target.Value() == targetState; }

    BlackboardBoolGetter target;
    bool targetState = false;
};

// Compares two ints, each of which may be a constant, a property or an advanced float.
class BlackboardIntCondition final : public BlackboardCondition {
    ENGINE_TYPE(BlackboardIntCondition, BlackboardCondition);

    void OnInitialize() override;
    bool PerformCheck() override;

    // The left side of the relation.
    BlackboardDynamicIntGetter targetInt;
    // The right side, read again in each check, so it may change while the graph runs.
    BlackboardDynamicIntGetter value;
    NumberRelation relation = NumberRelation::Equal;
};

/// Compares the actor's distance from something with a threshold that is fixed at initialization.
class BlackboardDistanceConditionBase : public BlackboardCondition {
    ENGINE_TYPE(BlackboardDistanceConditionBase, BlackboardCondition);

protected:
    // Call this from `OnInitialize`; until then the threshold is 0. A distance of 4 is kept as 16.
    void SetThreshold(float distance) { sqrDistance = distance * distance; }
    // Reports an error and answers false when `other` or the actor is missing.
    bool IsDistanceValid(const SceneObject* other) const;

private:
    NumberRelation relation = NumberRelation::GreaterThan;

    // Holds the square, so compare it only with squared distances.
    float sqrDistance = 0;
};

// Measures to a scene object, with a threshold authored as a plain number.
class BlackboardDistanceCondition final : public BlackboardDistanceConditionBase {
    ENGINE_TYPE(BlackboardDistanceCondition, BlackboardDistanceConditionBase);

    void OnInitialize() override;
    bool PerformCheck() override { return IsDistanceValid(target.Value().Get()); }

    BlackboardSceneObjectGetter target;
    // Read once, at initialization.
    float distance = 0;
};

// Measures to the owner of another actor, with a threshold that may come from the blackboard.
class BlackboardDistanceToActorCondition final : public BlackboardDistanceConditionBase {
    ENGINE_TYPE(BlackboardDistanceToActorCondition, BlackboardDistanceConditionBase);

    void OnInitialize() override;
    bool PerformCheck() override;

    BlackboardActorGetter target;
    // Sampled once at initialization, unlike the target.
    BlackboardDynamicFloatGetter targetDistance;
};

}
