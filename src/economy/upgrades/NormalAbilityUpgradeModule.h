#pragma once

#include "economy/upgrades/UpgradeModule.h"

namespace PavroKit::CharacterControls {
class Ability;
}

namespace PavroKit::RPG {

/// A step that gives the player an ability, or a level of one.
class NormalAbilityUpgradeModule final : public NormalUpgradeModule {
    ENGINE_TYPE(NormalAbilityUpgradeModule, NormalUpgradeModule);

public:
    std::string DisplayName() const override;
    std::string Description() const override;
    Ref<Engine::Sprite> LoadIcon() override;
    Ref<Engine::Sprite> LoadedIcon() const override;
    void ReleaseIcon() override;

private:
    void OnApply() override { AddAbilityToPlayer(); }
    void OnSceneLoaded() override { AddAbilityToPlayer(); }

    void AddAbilityToPlayer();
    void OnPlayerReadyToReceiveAbilities();
    void Log(std::string_view message) const;

    Ref<CharacterControls::Ability> ability;
    /// Raises the equipped instance's level in place of equipping a new one, and does so again in every scene.
    bool levelUpExisting = false;
};

}
