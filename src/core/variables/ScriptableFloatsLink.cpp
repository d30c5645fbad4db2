/*
 * Holds two components that listen to a float while enabled: one writes a formula of it into
 * another float, the other raises an event when it is about 1. Both also act once on enabling, so
 * a value set earlier counts, and both stop listening when disabled.
 */
#include "core/variables/ScriptableFloatsLink.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit {

ENGINE_DESCRIBE(ScriptableFloatsLink) {
    ENGINE_FIELD(master);
    ENGINE_FIELD(follower);
    ENGINE_FIELD(formula);
}

void ScriptableFloatsLink::OnEnabled() {
    // A float that followed itself would set itself again from its own change event, without end.
    if (!master || !follower || master == follower)
        return PavroDebugger::Log(Name(), "A link needs two different floats.", LogType::Error, this);

    UpdateDifficulty();
    master->OnValueChange().Add(this, &ScriptableFloatsLink::UpdateDifficulty);
}

void ScriptableFloatsLink::OnDisabled() {
    if (master)
        master->OnValueChange().Remove(this);
}

void ScriptableFloatsLink::UpdateDifficulty() {
    follower->Set(formula.Evaluate(master->Value()));
}

ENGINE_DESCRIBE(ScriptableFloatMonitor) {
    ENGINE_FIELD(scriptableFloat);
    ENGINE_FIELD(OnIsOne);
    ENGINE_FIELD(OnIsZero);
    ENGINE_FIELD(OnChanged);
    ENGINE_FIELD(OnIncreased);
    ENGINE_FIELD(OnDecreased);
}

void ScriptableFloatMonitor::OnEnabled() {
    if (!scriptableFloat)
        return PavroDebugger::Log(Name(), "There is no float to monitor.", LogType::Error, this);

    scriptableFloat->OnValueChange().Add(this, &ScriptableFloatMonitor::Check);
    Check(scriptableFloat->Value());
}

void ScriptableFloatMonitor::OnDisabled() {
    if (scriptableFloat)
        scriptableFloat->OnValueChange().Remove(this);
}

void ScriptableFloatMonitor::Check(float value) {
    // Rounding lets 0.8 or 1.2 count as 1.
    if (Math::RoundToInt(value) == 1)
        OnIsOne.Raise();
}

}
