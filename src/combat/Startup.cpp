/*
 * Lists the combat startup work by phase: instance keys are swept at registration, the pointer and
 * damage displayer start before the first scene, the scene references after it.
 */
#include "combat/Startup.h"

#include "combat/abilities/Ability.h"
#include "combat/actors/SceneReferences.h"
#include "combat/health/texts/DamageDisplayer.h"
#include "combat/items/Equipment.h"
#include "combat/screen/Pavro3DPointer.h"

namespace PavroKit {

namespace {

/// Before any piece or ability is made from the save.
void ForgetUnlistedInstances() {
    using RPG::Equipment;
    // A new kind of per-instance key has to be added here for the sweep to cover it.
    InstanceKeys::Sweep(
        {Equipment::quantityKey, Equipment::levelKey, Equipment::rarityKey, CharacterControls::Ability::levelKey});
}

}

Engine::StartupHooks CombatStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {Registration, &ForgetUnlistedInstances},
        {BeforeFirstScene, &Pavro3DPointer::Initialize},
        {BeforeFirstScene, &DamageDisplayer::Initialize},
        {AfterFirstScene, &SceneReferences::Initialize},
    };
}

}
