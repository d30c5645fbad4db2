/*
 * Presents an ability by its level 1 texts and icon, and gives it to the player.
 * `AddAbilityToPlayer` serves a purchase, a loaded save and a new scene alike. When the player's
 * abilities are not initialised yet, it subscribes to their event and is called again from there.
 */
#include "economy/upgrades/NormalAbilityUpgradeModule.h"

#include "combat/abilities/Ability.h"
#include "combat/abilities/CharacterAbilities.h"
#include "combat/actors/SceneReferences.h"
#include "core/logging/PavroDebugger.h"
#include "economy/upgrades/LinearUpgradePath.h"
#include "engine/graphics/Sprite.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(NormalAbilityUpgradeModule) {
    type.Menu("Ability");
    ENGINE_FIELD(ability);
    ENGINE_FIELD(levelUpExisting);
}

std::string NormalAbilityUpgradeModule::DisplayName() const {
    return ability->GetDisplayName(1);
}

std::string NormalAbilityUpgradeModule::Description() const {
    return ability->GetDescription(1);
}

Ref<Engine::Sprite> NormalAbilityUpgradeModule::LoadIcon() {
    // The icons must be loaded before `LoadedIcon` can hand one out; `ReleaseIcon` is the
    // counterpart.
    ability->LoadIcons();
    return LoadedIcon();
}

Ref<Engine::Sprite> NormalAbilityUpgradeModule::LoadedIcon() const {
    return ability->GetLoadedIcon(1);
}

void NormalAbilityUpgradeModule::ReleaseIcon() {
    ability->ReleaseIcons();
}

void NormalAbilityUpgradeModule::AddAbilityToPlayer() {
    const auto abilities = SceneReferences::PlayerAbilities();
    if (!abilities)
        return Log("There's no Character Ability component found on the player. Will not work.");

    if (!abilities->IsInitialized()) {
        abilities->OnInitialized().Add(this, &NormalAbilityUpgradeModule::OnPlayerReadyToReceiveAbilities);
    } else if (levelUpExisting) {
        // Only an ability that is already equipped can gain a level, so whatever equips it has to
        // come before this step. Otherwise the step just logs a message.
        if (const auto equipped = abilities->TryGetEquippedAbility(ability))
            equipped->IncreaseLevel();
        else
            Log("Can't level up existing ability because there's this ability isn't equipped..");
    } else if (const auto instance = abilities->Equip(ability)) {
        // The level is set before the first `Perform`, so that the ability already runs at level
        // 1. When `Equip` gives no instance, both calls are skipped.
        instance->SetLevel(1);
        instance->Perform();
    }
}

void NormalAbilityUpgradeModule::OnPlayerReadyToReceiveAbilities() {
    // Unsubscribing first makes this a single retry; a later raise of the event would otherwise
    // add the ability again.
    SceneReferences::PlayerAbilities()->OnInitialized().Remove(this);
    AddAbilityToPlayer();
}

void NormalAbilityUpgradeModule::Log(std::string_view message) const {
    PavroDebugger::Log("Ability Upgrade", message, LogType::Info, path);
}

}
