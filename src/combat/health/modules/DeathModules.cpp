/*
 * Switches parts of an actor or its scene on and off as it dies and revives. The base module
 * subscribes to both events and leaves the reaction to its subclasses. A second base, for
 * reactions that may be undone, turns the two events into one ApplyState call and remembers
 * whether a death has been acted on. The tracker module stands apart and only forwards the death.
 */
#include "combat/health/modules/DeathModules.h"

#include "combat/actors/ICharacterController.h"
#include "combat/actors/SceneReferences.h"
#include "combat/health/HealthiesTracker.h"
#include "combat/input/Joysticks.h"
#include "engine/navigation/NavAgent.h"
#include "presentation/outline/PavroOutline.h"

namespace PavroKit::Healthies {

ENGINE_DESCRIBE(DeathReactionModule) {}

// Both handlers are virtual, so the calls land in the subclass although the base subscribes. A
// subclass that overrides this must call it, or it hears of neither event.
void DeathReactionModule::OnEnabled() {
    healthy->Events().OnDeath.Add(this, &DeathReactionModule::OnDeath);
    healthy->Events().OnRevive.Add(this, &DeathReactionModule::OnRevive);
}

ENGINE_DESCRIBE(RevertibleDeathModule) {}

void RevertibleDeathModule::OnEnabled() {
    // Makes up for a revive missed while disabled. Without hasActed, an actor that never died
    // would have its parts switched to the revived state on first being enabled.
    if (hasActed && !healthy->IsDead())
        OnRevive();
    Base::OnEnabled();
}

void RevertibleDeathModule::OnDeath() {
    ApplyState(true);
    hasActed = true;
}

void RevertibleDeathModule::OnRevive() {
    // Leaves hasActed set, as what death did still stands.
    if (!revertOnRevive)
        return;

    ApplyState(false);
    hasActed = false;
}

ENGINE_DESCRIBE(DisableControlsOnDeathModule) {
    type.Menu("Character Controls/Disable Controls On Death");
}

void DisableControlsOnDeathModule::OnInitialize() {
    characterController = healthy->GetComponent<CharacterControls::ICharacterController>();
    if (!characterController)
        ReportMissing("a character controller on its object");
}

void DisableControlsOnDeathModule::ToggleControls(bool on) {
    // Death and revive pass the same name, so that the controller can match the two calls.
    if (characterController)
        characterController->ToggleAllControlCategories(on, "deathModule");
}

ENGINE_DESCRIBE(DisableJoystickOnDeathModule) {
    type.Menu("Character Controls/Disable Joystick On Death");
}

void DisableJoystickOnDeathModule::OnDeath() {
    // Looked up at each event instead of being kept, so a scene without a joystick is simply
    // passed over.
    if (const Ref<OnScreenJoystick>& joystick = SceneReferences::Joystick())
        joystick->Deactivate();
}

void DisableJoystickOnDeathModule::OnRevive() {
    if (const Ref<OnScreenJoystick>& joystick = SceneReferences::Joystick())
        joystick->Activate();
}

ENGINE_DESCRIBE(DisableAgentOnDeathModule) {
    type.Menu("Others/Disable Nav Agent On Death");
    // The flag lives in the base class and is only listed under another name here.
    ENGINE_FIELD_AS("enableOnRevive", revertOnRevive);
}

void DisableAgentOnDeathModule::OnInitialize() {
    agent = healthy->GetComponent<Engine::NavAgent>();
    if (!agent)
        ReportMissing("a NavAgent on its object");
}

void DisableAgentOnDeathModule::ApplyState(bool dead) {
    if (agent)
        agent->SetEnabled(!dead);
}

ENGINE_DESCRIBE(SetSceneObjectsActiveStateOnDeathModule) {
    type.Menu("Others/Set GOs Active State On Death");
    ENGINE_FIELD(sceneObjects);
    ENGINE_FIELD(stateOnDeath);
    ENGINE_FIELD(revertOnRevive);
}

// Revive sets the opposite of stateOnDeath, not the state from before. With stateOnDeath false, an
// object that was already inactive when the actor died becomes active on revive. Empty entries are
// skipped.
void SetSceneObjectsActiveStateOnDeathModule::ApplyState(bool dead) {
    for (const Ref<SceneObject>& object : sceneObjects)
        if (object)
            object->SetActive(dead ? stateOnDeath : !stateOnDeath);
}

ENGINE_DESCRIBE(OutlineControllerModule) {
    type.Menu("Others/Outline Controller");
    ENGINE_FIELD(outline);
    ENGINE_FIELD(disableOutlineOnDeath);
    ENGINE_FIELD(enableOutlineOnRevive);
}

void OutlineControllerModule::OnInitialize() {
    // An outline is only missed if at least one of the two switches would use it.
    if (!outline && (disableOutlineOnDeath || enableOutlineOnRevive))
        ReportMissing("an outline");
}

void OutlineControllerModule::OnDeath() {
    if (outline && disableOutlineOnDeath)
        outline->SetEnabled(false);
}

void OutlineControllerModule::OnRevive() {
    if (outline && enableOutlineOnRevive)
        outline->SetEnabled(true);
}

ENGINE_DESCRIBE(GloballyTrackDeath) {
    type.Menu("Tracking/Globally Track Death");
}

void GloballyTrackDeath::OnEnabled() {
    healthy->Events().OnDeath.Add(this, &GloballyTrackDeath::OnDeath);
}

void GloballyTrackDeath::OnDeath(Healthy& dead, const HitInfo& killHit) {
    HealthiesTracker::SignalHealthyDeath(dead, killHit);
}

}
