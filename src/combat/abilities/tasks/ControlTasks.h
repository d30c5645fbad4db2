// The tasks that take control of the character: its control categories, its exclusive action, and its movement.
#pragma once

#include "combat/abilities/graph/AbilityNode.h"

namespace Engine {
class RigidBody;
}

namespace PavroKit {
class ScriptableVector3;
}

namespace PavroKit::CharacterControls {

class ICharacterController;

/// A task for an actor that is a character controller.
class ControllerTask : public AbilityTaskNode {
    ENGINE_TYPE(ControllerTask, AbilityTaskNode);

protected:
    Ref<ICharacterController> controller;

private:
    void OnInitialize() override;
};

class CanPerformActionNode final : public ControllerTask {
    ENGINE_TYPE(CanPerformActionNode, ControllerTask);

    BTNodeState OnUpdate() override;
};

/// Held.
class DisableControlCategoryNode final : public ControllerTask {
    ENGINE_TYPE(DisableControlCategoryNode, ControllerTask);

    void OnStart() override { Toggle(false); }
    BTNodeState OnUpdate() override { return BTNodeState::Running; }
    void OnEnd() override { Toggle(true); }
    void Toggle(bool on);

    PavroString category;
    bool disableAll = false;
    std::string togglerID = "disableControlCategoryNode";
};

/// Holds the character's one exclusive action.
class FlagAsPerformingActionNode final : public ControllerTask {
    ENGINE_TYPE(FlagAsPerformingActionNode, ControllerTask);

    void OnStart() override;
    BTNodeState OnUpdate() override { return fail ? BTNodeState::Failure : BTNodeState::Running; }
    void OnEnd() override;

    std::string actionName;
    bool failIfCantPerform = true;

    bool fail = false;
};

/// Drives the body along the input, or straight ahead without any, and leaves its velocity as it is at the end.
class BasicDashNode final : public AbilityTaskNode {
    ENGINE_TYPE(BasicDashNode, AbilityTaskNode);

    void BindReferences() override { Bind(dashLength, dashSpeed); }
    void OnInitialize() override;
    void OnStart() override;
    BTNodeState OnUpdate() override;

    BlackboardAdvancedFloatGetter dashLength{5.f};
    BlackboardAdvancedFloatGetter dashSpeed{5.f};
    Ref<ScriptableVector3> inputVector;

    Ref<Engine::RigidBody> characterRigidbody;
    Vec3 velocity{0};
    float endTime = 0;
};

/// Turns the character, level, towards the point of interest of its combat host.
class LookAtCombatPoINode final : public AbilityTaskNode {
    ENGINE_TYPE(LookAtCombatPoINode, AbilityTaskNode);

    void OnInitialize() override;
    void OnStart() override;
    BTNodeState OnUpdate() override;

    float lookDuration = 0.25f;

    Ref<SceneObject> combatPointOfInterest;
    float startTime = 0;
    Quat startRotation;
};

}
