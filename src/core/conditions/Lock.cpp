/*
 * Turns groups of conditions into lasting effects. A lock evaluates its group on every query,
 * compares the answer with the remembered one, and saves and announces a difference. The component
 * tests its group once at creation and switches two lists of objects in opposite directions.
 */
#include "core/conditions/Lock.h"

#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"

namespace PavroKit {

ENGINE_DESCRIBE(Lock) {
    type.Menu("Pavro Kit/Utilities/Lock");
    ENGINE_FIELD(id);
    ENGINE_FIELD(unlockConditions);
    ENGINE_FIELD(lockedMessage);
    ENGINE_FIELD(onUnlockedStateChange);
}

void Lock::OnEnabled() {
    if (!isInitialized)
        Initialize();
}

void Lock::OnDisabled() {
    if (unlockConditions.IsActive())
        unlockConditions.Deactivate();
}

void Lock::Initialize() {
    if (id.empty())
        PavroDebugger::Log("Lock", "Locks can't have an empty ID.", LogType::Error, this);
    isUnlocked = PavroSaveSystem::LoadBool(SaveKey());
    // Must be set before the call below, which would otherwise come straight back here.
    isInitialized = true;
    IsUnlocked();
}

bool Lock::IsUnlocked() {
    if (!isInitialized) {
        Initialize();
        return isUnlocked;
    }

    const bool satisfied = unlockConditions.Evaluate();
    // Stores the new answer and compares the old one in one step. If true was loaded and the
    // conditions now fail, false is saved first and then raised.
    if (std::exchange(isUnlocked, satisfied) != satisfied) {
        PavroSaveSystem::SaveBool(SaveKey(), satisfied);
        onUnlockedStateChange.Raise(satisfied);
    }
    return satisfied;
}

ENGINE_DESCRIBE(ActivateBasedOnConditions) {
    ENGINE_FIELD(targetsToActivate);
    ENGINE_FIELD(targetsToDeactivate);
    ENGINE_FIELD(conditions);
    ENGINE_FIELD(revertStatesIfNotMet);
    ENGINE_FIELD(editorForceCondition);
    ENGINE_FIELD(editorConditionState);
}

void ActivateBasedOnConditions::OnCreated() {
    const auto setActive = [this](std::span<const Ref<SceneObject>> targets, bool active) {
        for (const Ref<SceneObject>& target : targets) {
            if (target)
                target->SetActive(active);
            else
                PavroDebugger::Log("Activate Based On Conditions", "A target is missing.", LogType::Error, this);
        }
    };

    conditions.Activate(true);
    // On failure the objects stay as they are, unless revertStatesIfNotMet is set: then the first
    // list is switched off and the second on.
    if (const bool passed = conditions.Check(); passed || revertStatesIfNotMet) {
        setActive(targetsToActivate, passed);
        setActive(targetsToDeactivate, !passed);
    }
    conditions.Deactivate();
}

}
