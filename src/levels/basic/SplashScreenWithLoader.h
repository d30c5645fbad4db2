#pragma once

#include "core/Core.h"

namespace Engine {
class Label;
class SceneLoad;
class Slider;
}

namespace PavroKit {

/// Loads the opened level of `BasicProgressManager`, or else the scene after the splash, behind a loading bar.
class SplashScreenWithLoader final : public Component {
    ENGINE_TYPE(SplashScreenWithLoader, Component);

public:
    /// Switches to the scene, behind the active transition if there is one. Does nothing until the bar is full.
    void OpenIfLoaded();
    /// For setups with `loadSceneOnFinish` off.
    void WaitUntilLoadedAndOpen() { StartRoutine(OpenOnceLoaded()); }

    Event<> OnReadyToOpen;

protected:
    void OnStarted() override { StartRoutine(Load()); }

private:
    Routine Load();
    Routine OpenOnceLoaded();
    void ShowProgress(float fraction);

    // Both are optional.
    Ref<Engine::Slider> loadingSlider;
    Ref<Engine::Label> loadingPercentTXT;
    std::string loadingPercentPrefix = "Loading...";
    float delayBeforeStartLoading = 1;
    float delayBeforeGoingToNextScene = 0.25f;
    /// The bar's top speed, in lengths per second; at 0 it follows the load.
    float barSpeed = 1;
    bool loadSceneOnFinish = true;
    bool loadOpenedScene = true;

    std::shared_ptr<Engine::SceneLoad> load;
    bool isLoaded = false;
    std::string percentText;
};

}
