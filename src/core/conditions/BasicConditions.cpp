/*
 * Decides whether conditions hold, by chance, distance, a shared float, sight or elapsed time.
 * PerformCheck answers on demand, while the float and sight conditions can also subscribe to an
 * event in OnActivate and leave it in OnDeactivate.
 */
#include "core/conditions/BasicConditions.h"

#include "core/detectors/KFieldOfView.h"
#include "core/logging/PavroDebugger.h"
#include "core/utilities/KHelper.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/math/Random.h"

namespace PavroKit {

ENGINE_DESCRIBE(ChanceCondition) {
    ENGINE_FIELD(value);
}

bool ChanceCondition::PerformCheck() {
    // Values next to 1 pass without a draw, so certainty does not hang on the random number. Every
    // other check draws afresh: at 0.25, a draw of 0.2 passes and 0.3 fails.
    return value > 0.9999f || Engine::Random::Value() < value;
}

ENGINE_DESCRIBE(DistanceConditionBase) {
    ENGINE_FIELD(useSquaredDistance);
    ENGINE_FIELD(distance);
    ENGINE_FIELD(relation);
}

bool DistanceConditionBase::IsDistanceValid(const Ref<SceneObject>& first, const Ref<SceneObject>& second) {
    if (!first || !second) {
        // Reported once for each condition, since checks may repeat often and would fill the log.
        if (!std::exchange(hasReportedMissingTarget, true))
            PavroDebugger::Log("Distance Condition", "A target is missing, can't perform distance check.",
                               LogType::Error, first ? first.Get() : second.Get());
        return false;
    }
    // The authored distance is compared as it stands, so with useSquaredDistance a limit of 5
    // units has to be entered as 25.
    const float squared = Math::SqrDistance(first->Position(), second->Position());
    return KHelper::IsNumberRelationValid(useSquaredDistance ? squared : std::sqrt(squared), distance, relation);
}

ENGINE_DESCRIBE(DistanceCondition) {
    ENGINE_FIELD(targetA);
    ENGINE_FIELD(targetB);
}

ENGINE_DESCRIBE(ScriptableFloatCondition) {
    ENGINE_FIELD(scriptableFloat);
    ENGINE_FIELD(value);
    ENGINE_FIELD(relation);
    ENGINE_FIELD(activelyListen);
}

void ScriptableFloatCondition::OnActivate() {
    if (scriptableFloat && activelyListen) {
        // Removing first keeps a repeated activation from subscribing twice.
        scriptableFloat->OnValueChange().Remove(this);
        scriptableFloat->OnValueChange().Add(this, &Condition::Check);
    }
}

void ScriptableFloatCondition::OnDeactivate() {
    if (scriptableFloat && activelyListen)
        scriptableFloat->OnValueChange().Remove(this);
}

bool ScriptableFloatCondition::PerformCheck() {
    // Without a float the condition holds, whereas the sight condition fails without its field of
    // view.
    return !scriptableFloat || KHelper::IsNumberRelationValid(scriptableFloat->Value(), value, relation);
}

ENGINE_DESCRIBE(EventListenerCondition) {
    ENGINE_FIELD(trackEvent);
}

ENGINE_DESCRIBE(InSightCondition) {
    ENGINE_FIELD(fieldOfView);
}

void InSightCondition::OnInitialize() {
    if (!fieldOfView)
        PavroDebugger::Log("In Sight Condition", "There is no field of view. Will never satisfy.", LogType::Error);
}

void InSightCondition::OnActivate() {
    // A sighting satisfies the condition directly, without going through PerformCheck.
    if (fieldOfView)
        fieldOfView->OnSomeoneSighted.Add(this, &Condition::Satisfy);
}

void InSightCondition::OnDeactivate() {
    if (fieldOfView)
        fieldOfView->OnSomeoneSighted.Remove(this);
}

bool InSightCondition::PerformCheck() {
    return fieldOfView && fieldOfView->IsSomeoneSighted();
}

ENGINE_DESCRIBE(TimeElapsedCondition) {
    ENGINE_FIELD(time);
    ENGINE_FIELD(useUnscaledTime);
}

void TimeElapsedCondition::OnActivate() {
    timeElapsed = 0;
    Base::OnActivate();
}

// Time advances only through these calls, by one frame's delta each, so the count is right only
// with one check per frame. The comparison comes before the addition: for a time of 1 and deltas
// of 0.5, the third check is the first to pass.
bool TimeElapsedCondition::PerformCheck() {
    if (timeElapsed >= time)
        return true;
    timeElapsed += Time::Delta(useUnscaledTime);
    return false;
}

}
