/*
 * Applies a change to an actor when a task starts and takes it back when the task ends. One task
 * adds and removes a layer changer, the other switches a control category to a value and then to
 * its opposite. Both pass an id along, which has to be the same at both ends.
 */
#include "ai/tasks/ActorTasks.h"

#include "combat/actors/ICharacterController.h"
#include "core/logging/PavroDebugger.h"
#include "core/variables/ScriptableVariable.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(ChangeActorLayerRunningTask) {
    OfferNode(type, "Tasks/Actor/Change Actor Layer (Running)");
    ENGINE_FIELD(layer);
    ENGINE_FIELD(targetThisAgent);
    ENGINE_FIELD(targetActor);
    ENGINE_FIELD(changerID);
}

void ChangeActorLayerRunningTask::OnStart() {
    if (const Ref<PavroActor> actor = Target(); Has(actor, "target actor"))
        actor->AddLayerChanger(changerID, layer.Value());
}

void ChangeActorLayerRunningTask::OnEnd() {
    if (const Ref<PavroActor> actor = Target())
        actor->RemoveLayerChanger(changerID);
}

ENGINE_DESCRIBE(ControlCategoryToggleTask) {
    OfferNode(type, "Tasks/Character Controller/Control Category Toggle");
    ENGINE_FIELD(toggleID);
    ENGINE_FIELD(targetActor);
    ENGINE_FIELD(targetControlCategory);
    ENGINE_FIELD(targetToggleValue);
}

void ControlCategoryToggleTask::OnInitialize() {
    Bind(targetActor, targetControlCategory, targetToggleValue);
    // Resolved once, so a later change of the blackboard value is not followed. An asset of
    // another type yields null, and the task then toggles nothing.
    controlCategory = targetControlCategory.Value().As<ScriptableString>();
}

void ControlCategoryToggleTask::OnStart() {
    // A failed search leaves `characterController` null, so the next start searches again.
    if (!characterController && Has(controlCategory, "control category"))
        FindController();
    Toggle(targetToggleValue.Value());
}

void ControlCategoryToggleTask::FindController() {
    const Ref<PavroActor> actor = targetActor.Value();
    if (!Has(actor, "target actor"))
        return;
    characterController = actor->GetComponent<CharacterControls::ICharacterController>();
    if (!characterController)
        PavroDebugger::Log("Control Category Toggle Task", "The assigned does not contain ICharacterController",
                           LogType::Error, agent.Get());
}

void ControlCategoryToggleTask::Toggle(bool on) {
    // Called from both ends of the run: with a target value of false, the start passes false and
    // the end passes true.
    if (characterController && controlCategory)
        characterController->ToggleControlCategory(controlCategory->Value(), on, toggleID);
}

}
