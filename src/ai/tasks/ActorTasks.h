// The tasks that hold something of an actor while they run. Tasks with the same id share one hold.
#pragma once

#include "ai/trees/AIBTNode.h"
#include "core/graph/references/BlackboardGetters.h"

namespace PavroKit::CharacterControls {
class ICharacterController;
}

namespace PavroKit::AI3 {

class ChangeActorLayerRunningTask final : public HeldTask {
    ENGINE_TYPE(ChangeActorLayerRunningTask, HeldTask);

    void OnInitialize() override { Bind(layer, targetActor); }
    void OnStart() override;
    void OnEnd() override;

    Ref<PavroActor> Target() const { return targetThisAgent ? Ref<PavroActor>(agent) : targetActor.Value(); }

    BlackboardDynamicIntGetter layer;
    bool targetThisAgent = false;
    BlackboardActorGetter targetActor;
    std::string changerID = "changeActorLayerRunningTask";
};

/// Switches one category of a character's controls, as when a boss grabs the player.
class ControlCategoryToggleTask final : public HeldTask {
    ENGINE_TYPE(ControlCategoryToggleTask, HeldTask);

    void OnInitialize() override;
    void OnStart() override;
    void OnEnd() override { Toggle(!targetToggleValue.Value()); }

    void FindController();
    void Toggle(bool on);

    std::string toggleID = "ControlCategoryToggleTask";
    BlackboardActorGetter targetActor;
    /// A `ScriptableString` that holds the category's name.
    BlackboardDataAssetGetter targetControlCategory;
    /// The state while the task runs.
    BlackboardBoolGetter targetToggleValue;

    /// The one found at the first start serves every later run.
    Ref<CharacterControls::ICharacterController> characterController;
    Ref<ScriptableString> controlCategory;
};

}
