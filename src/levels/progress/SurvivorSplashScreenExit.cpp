/*
 * Chooses where the game goes when the splash screen ends. `Initialize` installs the exit at
 * start-up, and `Exit` later tries each destination in turn and returns at the first that applies.
 */
#include "levels/progress/SurvivorSplashScreenExit.h"

#include "core/saving/PavroSaveSystem.h"
#include "core/scenes/PavroSceneManager.h"
#include "core/settings/PavroSettings.h"
#include "levels/progress/ProgressManager.h"

namespace PavroKit {

ENGINE_DESCRIBE(SurvivorSplashScreenExitSettings) {
    ENGINE_FIELD(enabled);
    ENGINE_FIELD(homeSceneName).Check(SceneManagement::NamesAScene{});
    ENGINE_FIELD(introLevel);
}

void SurvivorSplashScreenExit::Initialize() {
    if (const auto settings = PavroSettings::GetSettings<SurvivorSplashScreenExitSettings>();
        settings && settings->enabled)
        SplashScreen::SetExit(std::make_unique<SurvivorSplashScreenExit>(settings));
}

void SurvivorSplashScreenExit::Exit() {
    constexpr std::string_view introStartedKey = "SURVIVOR_SPLASH_SCREEN_INTRO_STARTED";

    // `StartSavedLevel` may still return false, and the choice then falls through to the steps
    // below.
    if (ProgressManager::HasSavedLevel() && ProgressManager::StartSavedLevel())
        return;
    // The key records a start, not a finish, so an intro level that was quit is not offered again.
    if (settings->introLevel && !PavroSaveSystem::LoadBool(introStartedKey)) {
        ProgressManager::StartLevel(settings->introLevel);
        PavroSaveSystem::SaveBool(introStartedKey, true);
        return;
    }
    SceneManagement::PavroSceneManager::LoadScene(settings->homeSceneName);
}

}
