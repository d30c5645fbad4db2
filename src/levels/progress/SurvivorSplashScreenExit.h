#pragma once

#include "presentation/scenes/SplashScreen.h"

namespace PavroKit {

class GameLevel;

class SurvivorSplashScreenExitSettings final : public SettingsModule {
    ENGINE_TYPE(SurvivorSplashScreenExitSettings, SettingsModule);

public:
    std::string_view Name() const override { return "General/Splash/Survivor Splash Exit"; }
    std::string_view Description() const override {
        return "Handle which scene should be loaded after the splash screen is finished.";
    }

    bool enabled = true;
    std::string homeSceneName = "Main Menu";
    Ref<GameLevel> introLevel;
};

/// Leaves the splash for an unfinished level, else for the intro level the first time, else for the home scene.
class SurvivorSplashScreenExit final : public SplashScreenExit {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    explicit SurvivorSplashScreenExit(Ref<SurvivorSplashScreenExitSettings> settings) : settings(std::move(settings)) {}

    void Exit() override;

private:
    Ref<SurvivorSplashScreenExitSettings> settings;
};

}
