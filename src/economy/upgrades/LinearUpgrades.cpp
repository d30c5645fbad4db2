/*
 * Starts the configured upgrade paths and calls on them again after later scene loads.
 * `Initialize` copies the paths from the settings into one shared `State`, initialises them, and
 * only then listens for scene loads. The accessors return references into that same state.
 */
#include "economy/upgrades/LinearUpgrades.h"

#include "core/logging/PavroDebugger.h"
#include "core/routines/GeneralCoroutinePlayer.h"
#include "core/routines/Yielders.h"
#include "core/settings/PavroSettings.h"
#include "engine/scene/Scenes.h"

namespace PavroKit::RPG {

namespace {

struct State {
    // The main path is called first and without a null check, so this may run only after
    // `Initialize` has stored one. Empty secondary entries are skipped.
    void ForEachPath(void (LinearUpgradePath::*call)()) const {
        std::invoke(call, *mainUpgradePath);
        for (const auto& path : secondaryUpgradePaths)
            if (path)
                std::invoke(call, *path);
    }

    Ref<MainLinearUpgradePath> mainUpgradePath;
    std::vector<Ref<SecondaryLinearUpgradePath>> secondaryUpgradePaths;
    bool isFirstSceneLoad = true;
};

State& Service() {
    return Engine::Global<State>();
}

Routine LateOnSceneLoaded() {
    // The wait comes first so that the new scene's player can be there when the steps are applied.
    // The exchange then reads the flag and clears it at once: the first load gets true and stops,
    // later ones get false and go on.
    co_await SceneSettled();
    // The player of the first scene is served by the paths' own load.
    if (!std::exchange(Service().isFirstSceneLoad, false))
        Service().ForEachPath(&LinearUpgradePath::SceneLoaded);
}

void OnSceneLoaded(const Engine::SceneInfo&, Engine::LoadMode mode) {
    // An additive load joins the scenes that are already there, so it is not treated as bringing a
    // new player; applying the steps again would give the same player their effects twice.
    if (mode != Engine::LoadMode::Additive)
        GeneralCoroutinePlayer::StartCoroutine(LateOnSceneLoaded());
}

}

ENGINE_DESCRIBE(LinearUpgradesSettings) {
    ENGINE_FIELD_AS("enabled", Enabled);
    ENGINE_FIELD_AS("mainUpgradePath", MainUpgradePath);
    ENGINE_FIELD_AS("secondaryUpgradePaths", SecondaryUpgradePaths);
}

void LinearUpgrades::Initialize() {
    const auto settings = PavroSettings::GetSettings<LinearUpgradesSettings>();
    if (!settings || !settings->Enabled)
        return;
    // Returning here also leaves the scene listener unregistered, so `ForEachPath` does not meet a
    // missing main path.
    if (!settings->MainUpgradePath)
        return PavroDebugger::Log("Linear Upgrades", "No main upgrade path is assigned.", LogType::Error,
                                  settings.Get());

    Service().mainUpgradePath = settings->MainUpgradePath;
    Service().secondaryUpgradePaths = settings->SecondaryUpgradePaths;
    Service().ForEachPath(&LinearUpgradePath::Initialize);
    Engine::Scenes::OnLoaded().Add(&OnSceneLoaded);
}

const Ref<MainLinearUpgradePath>& LinearUpgrades::MainUpgradePath() {
    return Service().mainUpgradePath;
}

const std::vector<Ref<SecondaryLinearUpgradePath>>& LinearUpgrades::SecondaryUpgradePaths() {
    return Service().secondaryUpgradePaths;
}

}
