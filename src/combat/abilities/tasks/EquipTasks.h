// The tasks that change which abilities the host has equipped. All are instant.
#pragma once

#include "combat/abilities/graph/AbilityNode.h"

namespace PavroKit::CharacterControls {

class EquipAbilityNode final : public AbilityTaskNode {
    ENGINE_TYPE(EquipAbilityNode, AbilityTaskNode);

    BTNodeState OnUpdate() override;

    Ref<Ability> targetAbility;
    bool save = false;
};

class UnequipAbilityNode final : public AbilityTaskNode {
    ENGINE_TYPE(UnequipAbilityNode, AbilityTaskNode);

    BTNodeState OnUpdate() override;

    Ref<Ability> targetAbility;
};

class UnequipMeNode final : public AbilityTaskNode {
    ENGINE_TYPE(UnequipMeNode, AbilityTaskNode);

    BTNodeState OnUpdate() override;
};

}
