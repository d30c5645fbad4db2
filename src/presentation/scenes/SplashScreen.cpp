/*
 * Runs the splash flow as one routine over a single global state. Initialize stores the settings
 * and listens for the first scene load, which starts RunSplash if that scene has build index 0.
 * RunSplash waits for the logo, fills a timed loading bar on a clone of the loading screen, waits
 * until no blocker is left and calls the installed exit. The stored settings also serve as the on
 * switch: while they are null, blockers are neither logged nor kept.
 */
#include "presentation/scenes/SplashScreen.h"

#include "core/influences/ControlReceiver.h"
#include "core/logging/PavroDebugger.h"
#include "core/routines/GeneralCoroutinePlayer.h"
#include "core/settings/PavroSettings.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/ui/ErrorScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "presentation/kui/UIElementsGroup.h"
#include "presentation/motions/Interval.h"

namespace PavroKit {

namespace {

constexpr std::string_view logTag = "Splash Screen";
// How long the bar takes to fill. With the default logo time of 4.5 seconds, the exit comes after
// 6 seconds at the earliest.
constexpr float loadingSeconds = 1.5f;

struct State {
    /// None while the service is inert.
    Ref<SplashScreenSettings> settings;
    std::unique_ptr<SplashScreenExit> exit;
    ControlReceiver blockers;
    bool isInSplashScreen = false;
};

State& Splash() {
    return Engine::Global<State>();
}

Routine FillLoadingBar(Ref<SplashLoadingScreenCanvas> screen) {
    if (screen->UIEG())
        screen->UIEG()->ChangeVisibility(true);

    // The screen is tested again after each wait, as it may be gone by then.
    for (const Interval run(loadingSeconds); screen && run.IsRunning();) {
        screen->ShowProgress(run.Progress());
        co_await Engine::NextFrame();
    }
    // The loop ends once the interval has run out, so the full bar needs a call of its own.
    if (screen)
        screen->ShowProgress(1);
}

Routine RunSplash() {
    // The state is global, so this reference stays valid across the waits below.
    State& splash = Splash();
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    co_await Engine::RealSeconds(splash.settings->logoDuration);
    Engine::Log::Info("TODO: Implement async loading for scenes.");

    if (const auto& screen = splash.settings->loadingScreenCanvas) {
        co_await FillLoadingBar(Engine::Clone(screen));
        // Blockers count only from here, so one that is added and removed during the logo or the
        // bar delays nothing.
        while (splash.blockers.HasAnyController())
            co_await Engine::NextFrame();
    }

    // Read only now, so an exit may be installed at any time up to this point. Without one,
    // IsInSplashScreen stays true.
    if (!splash.exit) {
        constexpr std::string_view problem = "No exit is installed, so the game stays in the splash screen.";
        PavroDebugger::Log(logTag, problem, LogType::Error);
        Engine::ErrorScreen::Show(problem);
        co_return;
    }
    splash.exit->Exit();
    splash.isInSplashScreen = false;
}

void OnFirstSceneLoaded(const Engine::SceneInfo& scene, Engine::LoadMode) {
    // Removed before the index test, so a game that starts in another scene never runs the splash,
    // even if scene 0 loads later.
    Engine::Scenes::OnLoaded().Remove(&OnFirstSceneLoaded);
    if (scene.buildIndex != 0)
        return;

    Splash().isInSplashScreen = true;
    GeneralCoroutinePlayer::StartCoroutine(RunSplash());
}

}

ENGINE_DESCRIBE(SplashLoadingScreenCanvas) {
    ENGINE_FIELD(uieg);
    ENGINE_FIELD(background);
    ENGINE_FIELD(loadingBar);
    ENGINE_FIELD(loadingProgressTXT);
}

// Takes a fraction: 0.456 gives the text "46%" and sets the bar to 0.456. Either part may be
// missing.
void SplashLoadingScreenCanvas::ShowProgress(float progress) const {
    if (loadingProgressTXT)
        loadingProgressTXT->SetText(fmt::format("{}%", Math::RoundToInt(progress * 100)));
    if (loadingBar)
        loadingBar->SetValue(progress);
}

ENGINE_DESCRIBE(SplashScreenSettings) {
    ENGINE_FIELD(enabled);
    ENGINE_FIELD(logoDuration);
    ENGINE_FIELD(loadingScreenCanvas);
}

void SplashScreen::Initialize() {
    const auto settings = PavroSettings::GetSettings<SplashScreenSettings>();
    if (!settings || !settings->enabled)
        return;

    // Set before the listener is added, because RunSplash reads the settings without a null test.
    Splash().settings = settings;
    Engine::Scenes::OnLoaded().Add(&OnFirstSceneLoaded);
}

bool SplashScreen::IsInSplashScreen() {
    return Splash().isInSplashScreen;
}

void SplashScreen::AddExitBlocker(std::string_view blockerId) {
    if (!Splash().settings)
        return;

    PavroDebugger::Log(logTag, fmt::format("Added load blocker {}", blockerId), LogType::Info);
    Splash().blockers.AddController(blockerId);
}

void SplashScreen::RemoveExitBlocker(std::string_view blockerId) {
    if (!Splash().settings)
        return;

    PavroDebugger::Log(logTag, fmt::format("Removed load blocker {}", blockerId), LogType::Info);
    Splash().blockers.RemoveController(blockerId);
}

void SplashScreen::SetExit(std::unique_ptr<SplashScreenExit> exit) {
    // The previous exit, if there is one, is destroyed here.
    Splash().exit = std::move(exit);
}

}
