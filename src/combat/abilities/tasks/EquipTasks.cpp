/*
 * Changes what the host has equipped through the three calls it makes on characterAbilities, which
 * does the actual work. Each task finishes in a single OnUpdate and returns Success whatever came
 * of the call, so a graph can't branch on whether something was really equipped or removed.
 */
#include "combat/abilities/tasks/EquipTasks.h"

#include "combat/abilities/CharacterAbilities.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(EquipAbilityNode) {
    OfferNode(type, "Tasks/Character Controls/Abilities/Equip Ability");
    ENGINE_FIELD(targetAbility);
    ENGINE_FIELD(save);
}

BTNodeState EquipAbilityNode::OnUpdate() {
    // In an instance, a reference to its own asset leads to the instance, which must not be equipped twice.
    characterAbilities->Equip(targetAbility ? targetAbility->OriginalAbility() : nullptr, {}, save);
    return BTNodeState::Success;
}

ENGINE_DESCRIBE(UnequipAbilityNode) {
    OfferNode(type, "Tasks/Character Controls/Abilities/Unequip Ability");
    ENGINE_FIELD(targetAbility);
}

BTNodeState UnequipAbilityNode::OnUpdate() {
    // The equipped instance has to be looked up first, because Unequip is given that instance and
    // not the ability named in targetAbility.
    const Ref<Ability> instance = characterAbilities->TryGetEquippedAbility(targetAbility);
    Engine::Log::Info(Engine::Identify(instance.Get()));
    characterAbilities->Unequip(instance);
    return BTNodeState::Success;
}

ENGINE_DESCRIBE(UnequipMeNode) {
    OfferNode(type, "Tasks/Character Controls/Abilities/Unequip Me");
}

BTNodeState UnequipMeNode::OnUpdate() {
    characterAbilities->Unequip(ability);
    return BTNodeState::Success;
}

}
