/*
 * Launches an app with two empty scenes and checks when the splash screen calls its installed
 * exit. Time is advanced in seconds past the one-second logo, and the loading label, the blockers
 * and the exit count are read in between. The exit is installed through a static call once the app
 * stands and before any time runs, since the splash has no exit of its own to fall back on.
 */
#include "core/settings/PavroSettings.h"
#include "engine/text/Label.h"
#include "engine/ui/ErrorScreen.h"
#include "kit/TestApp.h"
#include "presentation/scenes/SplashScreen.h"

using namespace PavroKit;
using Testing::TestApp;

namespace {

// The settings text is pasted in after logoDuration, so it must be a list of YAML fields. Doubled
// braces come out of fmt as single ones, and the lone pair takes the text.
TestApp::Options Launch(std::string_view settings, std::string scene = "") {
    return {.files = {{"project.yaml", "scenes: [Splash, Home]"},
                      {"Splash.scene.yaml", "children: []"},
                      {"Home.scene.yaml", "children: []"},
                      {"Loading.template.yaml", "components: [!Engine::Canvas {}, !Engine::Label {}, "
                                                "!PavroKit::SplashLoadingScreenCanvas { loadingProgressTXT: '@' }]"},
                      {"Pavro Settings/Splash.asset.yaml",
                       fmt::format("!PavroKit::SplashScreenSettings {{ logoDuration: 1, {} }}", settings)}},
            .hooks = {{Engine::StartupPhase::Registration, &PavroSettings::Initialize}, &SplashScreen::Initialize},
            .scene = std::move(scene)};
}

// Holds a reference to the test's counter, so the tests declare the counter before the app and it
// is destroyed after it.
struct CountingExit final : SplashScreenExit {
    explicit CountingExit(int& count) : count(count) {}
    void Exit() override { ++count; }
    int& count;
};

}

TEST(SplashScreen, FillsItsBarAndThenWaitsForBlockers) {
    int exits = 0;
    TestApp app(Launch("enabled: true, loadingScreenCanvas: Loading"));
    SplashScreen::SetExit(std::make_unique<CountingExit>(exits));
    SplashScreen::AddExitBlocker("ads");
    // The same id twice counts as one blocker: the single removal below is enough to let the
    // splash go.
    SplashScreen::AddExitBlocker("ads");

    app.RunFor(1.8f);
    const auto label = Engine::Scenes::Find<Engine::Label>();
    // The logo takes the first second, so the bar has had 0.8 seconds by now. std::stoi reads the
    // leading digits and stops at the percent sign.
    EXPECT_NEAR(std::stoi(label->Text()), 50, 3);
    app.RunFor(3);
    EXPECT_EQ(label->Text(), "100%");
    EXPECT_TRUE(SplashScreen::IsInSplashScreen());

    SplashScreen::RemoveExitBlocker("ads");
    app.Step();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(SplashScreen::IsInSplashScreen());
}

TEST(SplashScreen, RunsOnlyWhenEnabledInTheFirstSceneAndWithoutALoadingScreenIgnoresBlockers) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"enabled: true", "Splash", 1}, {"enabled: true", "Home", 0}, {"enabled: false", "Splash", 0}};
    for (const auto& [settings, scene, expected] : cases) {
        int exits = 0;
        TestApp app(Launch(settings, scene));
        SplashScreen::SetExit(std::make_unique<CountingExit>(exits));
        // This blocker is never removed, yet the first case expects one exit, because those
        // settings name no loading screen.
        SplashScreen::AddExitBlocker("ads");
        app.RunFor(1.2f);
        // Scene 0 is Splash. Reaching it later starts no splash for the case launched in Home, and
        // brings no second exit for the case launched in Splash.
        Engine::Scenes::Load(0);
        app.RunFor(2);
        EXPECT_EQ(exits, expected) << settings << " in " << scene;
    }
}

TEST(SplashScreen, StaysAndSaysSoWithoutAnExit) {
    TestApp app(Launch("enabled: true"));
    app.RunFor(2);
    EXPECT_EQ(app.TakeErrors("No exit is installed"), 1);
    EXPECT_TRUE(SplashScreen::IsInSplashScreen());
    // The player is not left to wait on it.
    EXPECT_EQ(Engine::ErrorScreen::Text(),
              "The game cannot go on:\n\nNo exit is installed, so the game stays in the splash screen.");
}
