/*
 * Runs a path of upgrades from one saved count. `Initialize` builds the steps, reads the count and
 * starts a coroutine that applies the bought steps once the scene has settled. Steps below the
 * count are bought and the step at the count is next; `ApplyUpgrade` moves it on by one. The save
 * key contains `id`, so a path given another id reads another count.
 */
#include "economy/upgrades/LinearUpgradePath.h"

#include "core/logging/PavroDebugger.h"
#include "core/routines/GeneralCoroutinePlayer.h"
#include "core/routines/Yielders.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/saving/StoredCounter.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(LinearUpgradePath) {
    ENGINE_FIELD(id);
    ENGINE_FIELD(costCurrency);
    ENGINE_FIELD(costPerUpgradeNumber);
}

void LinearUpgradePath::Initialize() {
    if (id.empty())
        LogError("Linear upgrade path ID can't be null.");

    // The steps have to exist before `DelayedLoad` resumes, because `BoughtSteps` takes its span
    // from this list.
    upgrades = InitializeUpgradesList();
    OnInitialize();
    appliedUpgradesCount = StoredCounter(PavroSaveSystem::LoadInt(SaveKey()));
    GeneralCoroutinePlayer::StartCoroutine(DelayedLoad());
}

Routine LinearUpgradePath::DelayedLoad() {
    co_await SceneSettled();
    Load();
    OnLoaded();
}

void LinearUpgradePath::Load() {
    for (const auto& step : BoughtSteps())
        if (step)
            step->LoadedApply();
}

void LinearUpgradePath::SceneLoaded() {
    for (const auto& step : BoughtSteps())
        if (step)
            step->SceneLoaded();
}

// The clamp keeps the span inside the list: a count of 3 gives steps 0 to 2, and a saved 12 on a
// path of 10 steps gives all 10.
std::span<const std::shared_ptr<UpgradeModule>> LinearUpgradePath::BoughtSteps() const {
    return std::span(upgrades).first(Math::Clamp(appliedUpgradesCount, 0, std::ssize(upgrades)));
}

bool LinearUpgradePath::RequireInTurn(int upgradeIndex) const {
    if (upgradeIndex != appliedUpgradesCount) {
        LogError(fmt::format("Can't apply an upgrade that's out of turn.You're trying to apply an upgrade with the "
                             "index of {}, while you should be applying {}.",
                             upgradeIndex, appliedUpgradesCount));
        return false;
    }
    // Being in turn is not enough: on a path of 10 steps that are all bought, index 10 equals the
    // count but has no step.
    if (upgradeIndex < 0 || upgradeIndex >= std::ssize(upgrades) || !upgrades[upgradeIndex]) {
        LogError(fmt::format("The path has no upgrade with the index of {}.", upgradeIndex));
        return false;
    }
    return true;
}

void LinearUpgradePath::ApplyUpgrade(int upgradeIndex) {
    if (!RequireInTurn(upgradeIndex))
        return;
    upgrades[upgradeIndex]->Apply();
    // The count is raised before it is written, so buying index 3 saves 4. `Apply` has run by then
    // and still saw the old count.
    PavroSaveSystem::SaveInt(SaveKey(), ++appliedUpgradesCount);
}

void LinearUpgradePath::LogError(std::string_view message) const {
    PavroDebugger::Log("Linear Upgrade Path", message, LogType::Error, this);
}

ENGINE_DESCRIBE(MainLinearUpgradePath) {}

ENGINE_DESCRIBE(MainLinearUpgradePathRepeating) {
    type.Menu("Pavro Kit/RPG/Upgrades/Linear Upgrade Path - Repeating");
    ENGINE_FIELD(upgradesContainer);
    ENGINE_FIELD(repeatUntil).Range(0, 10000);
}

LinearUpgradePath::Steps MainLinearUpgradePathRepeating::InitializeUpgradesList() {
    const auto& patterns = upgradesContainer.modules;
    // Every pattern is dereferenced below, and an empty list would make the cycle length zero, by
    // which the loop divides.
    if (patterns.empty() || std::ranges::count(patterns, nullptr) > 0) {
        LogError("A repeating path needs at least one module, and no empty entries.");
        return {};
    }

    const int cycleLength = static_cast<int>(patterns.size());
    Steps steps;
    // With 3 patterns, step 7 is a copy of pattern 1 (7 % 3) in cycle 3 (7 / 3 + 1). Each step is
    // its own clone because it keeps its cycle number, which must be set before `Initialize` runs.
    for (int i = 0; i < repeatUntil; ++i)
        steps.emplace_back(patterns[i % cycleLength]->Clone(i / cycleLength + 1))->Initialize(*this);
    return steps;
}

ENGINE_DESCRIBE(SecondaryLinearUpgradePath) {
    type.Menu("Pavro Kit/RPG/Upgrades/Secondary Linear Upgrade Path");
    ENGINE_FIELD(upgradesContainer);
    ENGINE_FIELD(startStepNumber);
    ENGINE_FIELD(stepsInterval);
}

}
