/*
 * Installs an exit for the splash screen that loads the scene named in its settings, but only if
 * those settings exist and are enabled; otherwise it leaves the current exit alone.
 */
#include "presentation/scenes/BasicSplashScreenExit.h"

#include "core/scenes/PavroSceneManager.h"
#include "core/settings/PavroSettings.h"

namespace PavroKit {

ENGINE_DESCRIBE(BasicSplashScreenExitSettings) {
    ENGINE_FIELD(enabled);
    ENGINE_FIELD(sceneName).Check(SceneManagement::NamesAScene{});
}

void BasicSplashScreenExit::Initialize() {
    if (const auto settings = PavroSettings::GetSettings<BasicSplashScreenExitSettings>();
        settings && settings->enabled)
        SplashScreen::SetExit(std::make_unique<BasicSplashScreenExit>(settings));
}

void BasicSplashScreenExit::Exit() {
    SceneManagement::PavroSceneManager::LoadScene(settings->sceneName);
}

}
