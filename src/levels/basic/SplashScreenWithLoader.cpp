/*
 * Fills a loading bar while a scene loads in the background, then lets that scene take over. Load
 * starts with the component and holds the scene back; OpenIfLoaded releases it, called by Load
 * itself or from outside, directly or through OpenOnceLoaded. Both sides share isLoaded, which is
 * set once the bar is full.
 */
#include "levels/basic/SplashScreenWithLoader.h"

#include "core/scenes/PavroSceneManager.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"
#include "levels/basic/BasicProgressManager.h"

namespace PavroKit {

namespace {

constexpr int sceneAfterSplash = 1;
/// Where a load that is held back stops.
constexpr float readyProgress = 0.9f;
constexpr float slowestBarSpeed = 0.001f;

}

ENGINE_DESCRIBE(SplashScreenWithLoader) {
    ENGINE_FIELD(loadingSlider);
    ENGINE_FIELD(loadingPercentTXT);
    ENGINE_FIELD(loadingPercentPrefix);
    ENGINE_FIELD(delayBeforeStartLoading);
    ENGINE_FIELD(delayBeforeGoingToNextScene);
    ENGINE_FIELD(barSpeed);
    ENGINE_FIELD(loadSceneOnFinish);
    ENGINE_FIELD(loadOpenedScene);
    ENGINE_FIELD(OnReadyToOpen);
    ENGINE_METHOD(OpenIfLoaded);
    ENGINE_METHOD(WaitUntilLoadedAndOpen);
}

Routine SplashScreenWithLoader::Load() {
    ShowProgress(0);
    co_await Engine::Seconds(delayBeforeStartLoading);

    const bool resumesLevel = loadOpenedScene && BasicProgressManager::OpenedLevelNumber() >= 0;
    const int sceneToLoad = resumesLevel ? BasicProgressManager::GetOpenedLevelIndexInBuild() : sceneAfterSplash;
    load = Engine::Scenes::LoadAsync(sceneToLoad);
    // Held before a frame can pass, or the scene might take over ahead of the bar and the delay.
    load->AllowActivation(false);

    for (float shown = 0; shown < 1;) {
        co_await Engine::NextFrame();
        // Rescaled because a held load stops at 0.9: 0.45 shows as half and 0.9 as full. Without
        // this the loop would never end.
        const float target = Math::Clamp01(load->Progress() / readyProgress);
        // At a barSpeed of 1 even an instant load takes about a second to show. A speed near 0
        // would never arrive, so the bar then jumps to the target.
        shown = barSpeed > slowestBarSpeed ? Math::MoveTowards(shown, target, barSpeed * Time::Delta()) : target;
        ShowProgress(shown);
    }

    isLoaded = true;
    co_await Engine::Seconds(delayBeforeGoingToNextScene);
    OnReadyToOpen.Raise();
    if (loadSceneOnFinish)
        OpenIfLoaded();
}

void SplashScreenWithLoader::ShowProgress(float fraction) {
    if (loadingSlider)
        loadingSlider->SetValue(fraction);
    if (loadingPercentTXT) {
        percentText = loadingPercentPrefix;
        fmt::format_to(std::back_inserter(percentText), "{}%", Math::RoundToInt(fraction * 100));
        loadingPercentTXT->SetText(percentText);
    }
}

void SplashScreenWithLoader::OpenIfLoaded() {
    if (!isLoaded)
        return;

    const auto transition = SceneManagement::PavroSceneManager::GetActiveTransition();
    if (!transition)
        return load->AllowActivation(true);

    // Captures the load and the transition rather than this, so that the callback does not depend
    // on the component still being there.
    transition->In([readyLoad = load, transition] {
        readyLoad->AllowActivation(true);
        transition->Out();
    });
}

Routine SplashScreenWithLoader::OpenOnceLoaded() {
    while (!isLoaded)
        co_await Engine::NextFrame();
    OpenIfLoaded();
}

}
