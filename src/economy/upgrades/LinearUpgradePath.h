#pragma once

#include "core/formulas/FormulasContainer.h"
#include "economy/consumables/Consumable.h"
#include "economy/upgrades/UpgradeModule.h"

namespace PavroKit::RPG {

/// Permanent upgrades that are bought strictly in order, so that all it saves is how many are bought.
class LinearUpgradePath : public DataAsset {
    ENGINE_TYPE(LinearUpgradePath, DataAsset);

public:
    using Steps = std::vector<std::shared_ptr<UpgradeModule>>;

    /// Builds the steps. The bought ones are applied at the end of the frame, when the player exists.
    void Initialize();
    /// Applies the bought steps to the player of a new scene.
    void SceneLoaded();

    const std::string& ID() const { return id; }
    const Steps& Upgrades() const { return upgrades; }
    const Ref<Consumables::Consumable>& CostCurrency() const { return costCurrency; }
    int AppliedUpgradesCount() const { return appliedUpgradesCount; }
    float GetUpgradeCost(int upgradeIndex) const { return costPerUpgradeNumber.Evaluate(upgradeIndex + 1.f); }

    /// Whether that is the next step to buy; logs an error when it is not.
    bool RequireInTurn(int upgradeIndex) const;
    /// Marks the next step as bought and applies it. Taking its cost is up to the caller.
    void ApplyUpgrade(int upgradeIndex);

protected:
    virtual void OnInitialize() {}
    virtual void OnLoaded() {}
    /// Applies the steps that earlier runs bought.
    virtual void Load();
    virtual Steps InitializeUpgradesList() = 0;

    void LogError(std::string_view message) const;

private:
    std::string SaveKey() const { return "UPGRADE_PATH_" + id + "_APPLIED_UPGRADES_COUNT"; }
    std::span<const std::shared_ptr<UpgradeModule>> BoughtSteps() const;
    Routine DelayedLoad();

    std::string id;
    Ref<Consumables::Consumable> costCurrency;
    /// Of the step's number, from 1.
    FormulasContainer costPerUpgradeNumber;

    Steps upgrades;
    /// A save may hold more than there are steps.
    int appliedUpgradesCount = 0;
};

/// The kind of path that the upgrades screen shows.
class MainLinearUpgradePath : public LinearUpgradePath {
    ENGINE_TYPE(MainLinearUpgradePath, LinearUpgradePath);
};

/// Cycles through its modules until it has `repeatUntil` steps.
class MainLinearUpgradePathRepeating final : public MainLinearUpgradePath {
    ENGINE_TYPE(MainLinearUpgradePathRepeating, MainLinearUpgradePath);

    Steps InitializeUpgradesList() override;

    RepeatingUpgradeModulesContainer upgradesContainer;
    int repeatUntil = 200;
};

/// A side track of authored steps. No screen places, shows or sells them, and its modules stay uninitialised.
class SecondaryLinearUpgradePath final : public LinearUpgradePath {
    ENGINE_TYPE(SecondaryLinearUpgradePath, LinearUpgradePath);

    Steps InitializeUpgradesList() override { return upgradesContainer.modules; }

    UpgradeModulesContainer upgradesContainer;
    /// The step of the main path beside which it begins, and how many steps lie between its own.
    int startStepNumber = 5;
    int stepsInterval = 5;
};

}
