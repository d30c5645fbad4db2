#pragma once

#include "core/settings/SettingsModule.h"

namespace Engine {
class Image;
class Label;
class Slider;
}

namespace PavroKit {

namespace KUI {
class UIElementsGroup;
}

/// The parts of the loading screen that follows the logo.
class SplashLoadingScreenCanvas final : public Component {
    ENGINE_TYPE(SplashLoadingScreenCanvas, Component);

public:
    const Ref<KUI::UIElementsGroup>& UIEG() const { return uieg; }
    const Ref<Engine::Image>& Background() const { return background; }
    const Ref<Engine::Slider>& LoadingBar() const { return loadingBar; }
    const Ref<Engine::Label>& LoadingProgressTXT() const { return loadingProgressTXT; }

    /// From 0 to 1.
    void ShowProgress(float progress) const;

private:
    Ref<KUI::UIElementsGroup> uieg;
    Ref<Engine::Image> background;
    Ref<Engine::Slider> loadingBar;
    Ref<Engine::Label> loadingProgressTXT;
};

class SplashScreenSettings final : public SettingsModule {
    ENGINE_TYPE(SplashScreenSettings, SettingsModule);

public:
    int Priority() const override { return 0; }
    std::string_view Name() const override { return "General/Splash/Splash Screen"; }
    std::string_view Description() const override { return "Handle how the splash screen behaves."; }

    bool enabled = false;
    /// In real seconds.
    float logoDuration = 4.5f;
    /// Without one, exit blockers are ignored.
    Ref<SplashLoadingScreenCanvas> loadingScreenCanvas;
};

/// Decides where the game goes after the splash.
class SplashScreenExit {
public:
    virtual ~SplashScreenExit() = default;
    virtual void Exit() = 0;
};

/// Runs the first scene: the logo, a loading bar, a wait for whoever blocks the exit, and then the installed exit.
class SplashScreen {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// True from the start of the flow until the exit has been called.
    static bool IsInSplashScreen();

    static void AddExitBlocker(std::string_view blockerId);
    static void RemoveExitBlocker(std::string_view blockerId);

    /// The last one installed is used.
    static void SetExit(std::unique_ptr<SplashScreenExit> exit);
};

}
