#pragma once

#include "core/conditions/Condition.h"

namespace PavroKit {

/// Says whether one feature of the game is open. It follows its conditions both ways, and remembers its last answer so
/// that a change is announced even across launches.
class Lock final : public DataAsset {
    ENGINE_TYPE(Lock, DataAsset);

public:
    /// Loads the last answer and evaluates once; enabling the asset does this.
    void Initialize();
    /// Tests the conditions now.
    bool IsUnlocked();

    const std::string& ID() const { return id; }
    const std::string& LockedMessage() const { return lockedMessage; }
    Event<bool>& OnUnlockedStateChange() { return onUnlockedStateChange; }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    std::string SaveKey() const { return "LOCK_" + id + "_IS_UNLOCKED"; }

    std::string id;
    ConditionsGroup unlockConditions;
    std::string lockedMessage = "This feature is not yet available.";
    Event<bool> onUnlockedStateChange;

    bool isInitialized = false;
    bool isUnlocked = false;
};

/// Switches objects on and off by a group of conditions, once, when it is created.
class ActivateBasedOnConditions final : public Component {
    ENGINE_TYPE(ActivateBasedOnConditions, Component);

    void OnCreated() override;

    std::vector<Ref<SceneObject>> targetsToActivate;
    std::vector<Ref<SceneObject>> targetsToDeactivate;
    ConditionsGroup conditions;
    bool revertStatesIfNotMet = false;
    // Authoring aids, which the game ignores.
    bool editorForceCondition = false;
    bool editorConditionState = true;
};

}
