// The kinds of condition that need nothing from the layers above.
#pragma once

#include "core/conditions/Condition.h"
#include "core/events/ListenToEvent.h"
#include "core/utilities/NumberRelation.h"

namespace PavroKit {

class KFieldOfView;
class ScriptableFloat;

/// Passes by chance, drawn anew on every check.
class ChanceCondition final : public Condition {
    ENGINE_TYPE(ChanceCondition, Condition);

    bool PerformCheck() override;

    /// From 0 to 1.
    float value = 0;
};

/// Compares the distance between two objects with a threshold.
class DistanceConditionBase : public TickingCondition {
    ENGINE_TYPE(DistanceConditionBase, TickingCondition);

protected:
    /// False, with one error, when either is missing.
    bool IsDistanceValid(const Ref<SceneObject>& first, const Ref<SceneObject>& second);

private:
    /// The threshold is compared as it is, so it must then be a squared distance itself.
    bool useSquaredDistance = true;
    float distance = 0;
    NumberRelation relation = NumberRelation::Equal;

    bool hasReportedMissingTarget = false;
};

class DistanceCondition final : public DistanceConditionBase {
    ENGINE_TYPE(DistanceCondition, DistanceConditionBase);

    bool PerformCheck() override { return IsDistanceValid(targetA, targetB); }

    Ref<SceneObject> targetA;
    Ref<SceneObject> targetB;
};

/// Compares a scriptable float with a threshold. Without a float it always holds.
class ScriptableFloatCondition final : public Condition {
    ENGINE_TYPE(ScriptableFloatCondition, Condition);

public:
    const Ref<ScriptableFloat>& Float() const { return scriptableFloat; }
    float Value() const { return value; }

private:
    void OnActivate() override;
    void OnDeactivate() override;
    bool PerformCheck() override;

    Ref<ScriptableFloat> scriptableFloat;
    float value = 0;
    NumberRelation relation = NumberRelation::Equal;
    /// Checks on every change of the float while active.
    bool activelyListen = false;
};

/// Is satisfied when an event fires while it is active.
class EventListenerCondition final : public Condition {
    ENGINE_TYPE(EventListenerCondition, Condition);

    void OnInitialize() override { trackEvent.Initialize({this, &Condition::Satisfy}); }
    void OnActivate() override { trackEvent.StartListening(); }
    void OnDeactivate() override { trackEvent.StopListening(); }
    bool PerformCheck() override { return WasSatisfied(); }

    ListenToEvent trackEvent;
};

/// Holds while a field of view sees someone.
class InSightCondition final : public Condition {
    ENGINE_TYPE(InSightCondition, Condition);

    void OnInitialize() override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool PerformCheck() override;

    Ref<KFieldOfView> fieldOfView;
};

/// Holds once enough time has passed. Each check adds one frame, so time counts only while it is being tested.
class TimeElapsedCondition final : public TickingCondition {
    ENGINE_TYPE(TimeElapsedCondition, TickingCondition);

    void OnActivate() override;
    bool PerformCheck() override;

    float time = 0;
    bool useUnscaledTime = false;

    float timeElapsed = 0;
};

}
