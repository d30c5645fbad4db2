/*
 * Hosts a character's abilities by forwarding to a container and raising events around it.
 * `AbilitiesContainer` picks that container, internal or external, anew on each call.
 * Initialization waits for the end of a frame, and until it is done the physics step ticks nothing
 * and destruction deactivates nothing.
 */
#include "combat/abilities/CharacterAbilities.h"

#include "core/graph/blackboard/ExternalBlackboard.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(CharacterAbilities) {
    ENGINE_FIELD(abilitiesContainerType);
    ENGINE_FIELD(externalAbilitiesContainer);
    ENGINE_FIELD(internalAbilitiesContainer);
    ENGINE_FIELD(externalBlackboards);
    ENGINE_FIELD(onInitialized);
    ENGINE_FIELD(onAbilityEquipped);
    ENGINE_FIELD(onAbilityUnquipped);
}

void CharacterAbilities::OnCreated() {
    Play();
    actor = GetComponent<PavroActor>();
    if (abilitiesContainerType == AbilitiesContainerTypeProperty::External && !externalAbilitiesContainer)
        PavroDebugger::Log("Character Abilities", "The external container is missing; using the internal one.",
                           LogType::Error, this);
}

Routine CharacterAbilities::InitializeAtEndOfFrame() {
    co_await Engine::EndOfFrame();
    AbilitiesContainer().Initialize(this, actor);
    // Walks a copy of the list, because a listener may equip or unequip and so change the
    // container during the loop. Abilities announced here come with an empty slot.
    for (const Ref<Ability>& instance : std::vector(AbilitiesContainer().EquippedAbilities()))
        onAbilityEquipped.Raise(instance, {});
    // Set before the event, so a listener that asks `IsInitialized` gets true.
    isInitialized = true;
    onInitialized.Raise();
}

void CharacterAbilities::PhysicsUpdate() {
    if (isInitialized)
        AbilitiesContainer().Tick();
}

void CharacterAbilities::OnDestroyed() {
    if (isInitialized)
        AbilitiesContainer().DeactivateEquippedAbilities();
}

AbilitiesContainer& CharacterAbilities::AbilitiesContainer() {
    // An external type without its asset falls through to the internal container, as the error in
    // `OnCreated` announces.
    if (abilitiesContainerType == AbilitiesContainerTypeProperty::External && externalAbilitiesContainer)
        return externalAbilitiesContainer->Container();
    return internalAbilitiesContainer;
}

Ref<Ability> CharacterAbilities::Equip(const Ref<Ability>& ability, std::string_view slot, bool save,
                                       const Callback<Ref<Ability>>& onBeforeActivate) {
    const Ref<Ability> instance = AbilitiesContainer().Equip(ability, slot, save, false, onBeforeActivate);
    // No instance means that nothing was equipped, so no event is raised and the caller gets null.
    if (instance)
        onAbilityEquipped.Raise(instance, slot);
    return instance;
}

bool CharacterAbilities::Unequip(const Ref<Ability>& ability) {
    // Read before the container lets go of the instance, which may not be there to ask afterwards.
    // A failed unequip returns false and raises nothing.
    const Ref<Ability> asset = ability ? ability->OriginalAbility() : nullptr;
    if (!AbilitiesContainer().Unequip(ability))
        return false;
    onAbilityUnquipped.Raise(asset);
    return true;
}

}
