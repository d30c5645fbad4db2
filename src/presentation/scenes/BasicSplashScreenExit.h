#pragma once

#include "presentation/scenes/SplashScreen.h"

namespace PavroKit {

class BasicSplashScreenExitSettings final : public SettingsModule {
    ENGINE_TYPE(BasicSplashScreenExitSettings, SettingsModule);

public:
    std::string_view Name() const override { return "General/Splash/Basic Splash Exit"; }
    std::string_view Description() const override { return "Opens a scene after the splash screen is finished."; }

    bool enabled = true;
    std::string sceneName;
};

/// Leaves the splash for the one scene that its settings name.
class BasicSplashScreenExit final : public SplashScreenExit {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    explicit BasicSplashScreenExit(Ref<BasicSplashScreenExitSettings> settings) : settings(std::move(settings)) {}

    void Exit() override;

private:
    Ref<BasicSplashScreenExitSettings> settings;
};

}
