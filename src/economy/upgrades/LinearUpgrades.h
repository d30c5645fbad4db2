#pragma once

#include "core/settings/SettingsModule.h"
#include "economy/upgrades/LinearUpgradePath.h"

namespace PavroKit::RPG {

/// Owns the upgrade paths, and gives the player of every scene what was bought. Without enabled settings it has none.
class LinearUpgrades {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    static const Ref<MainLinearUpgradePath>& MainUpgradePath();
    static const std::vector<Ref<SecondaryLinearUpgradePath>>& SecondaryUpgradePaths();
};

class LinearUpgradesSettings final : public SettingsModule {
    ENGINE_TYPE(LinearUpgradesSettings, SettingsModule);

public:
    std::string_view Name() const override { return "RPG/Upgrades/Linear Upgrades"; }
    std::string_view Description() const override { return "Control how players upgrade their power."; }

    bool Enabled = false;
    Ref<MainLinearUpgradePath> MainUpgradePath;
    std::vector<Ref<SecondaryLinearUpgradePath>> SecondaryUpgradePaths;
};

}
