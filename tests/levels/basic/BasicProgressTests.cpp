/*
 * Plays a small game of a splash and three listed levels through whole launches, and checks which
 * scene opens and which level numbers are kept. The app does not exist until Launch builds it from
 * YAML settings, so each test calls that first; most then win levels through WinAndGoOn and
 * compare the one string that Where makes. By default the level number goes on rising past the
 * last scene while the scenes loop, so number and scene need not match. The review prompt, the win
 * and lose screens and the splash loader are tested on top of the same progress.
 */
#include "core/settings/PavroSettings.h"
#include "engine/storage/Store.h"
#include "engine/text/Label.h"
#include "kit/Pointer.h"
#include "levels/basic/BasicProgressManager.h"
#include "levels/basic/GameReviewPrompt.h"
#include "levels/basic/SplashScreenWithLoader.h"

using namespace PavroKit;
using Engine::Scenes;
using Testing::TestApp;
using Progress = BasicProgressManager;

namespace {

/// A splash and three levels.
class BasicProgress : public testing::Test {
protected:
    // `fields` becomes the whole body of the progress settings, so a caller that passes its own
    // has to repeat `Enabled`.
    void Launch(std::string_view fields = "Enabled: true", std::string splash = "") {
        TestApp::Options options{.files = {{"project.yaml", "scenes: [Splash, L1, L2, L3]"},
                                           {"Splash.scene.yaml", std::move(splash)},
                                           {"Pavro Settings/Progress.asset.yaml",
                                            fmt::format("!PavroKit::BasicProgressManagerSettings {{ {} }}", fields)},
                                           {"Pavro Settings/Review.asset.yaml",
                                            "!PavroKit::GameReviewPromptSettings { Enabled: true, Level: 2 }"}},
                                 .hooks = {{Engine::StartupPhase::Registration, &PavroSettings::Initialize},
                                           {Engine::StartupPhase::BeforeSplashScreen, &Progress::Initialize},
                                           &GameReviewPrompt::Initialize}};
        // Five scene files are there though project.yaml lists three, so a later launch can add L4
        // and L5 by listing them.
        for (int level = 1; level <= 5; ++level)
            options.files[fmt::format("L{}.scene.yaml", level)] = "";
        app.reset(); // One launch at a time.
        app = std::make_unique<TestApp>(options);
        Progress::OnGameCompleted().Add([this] { ++gameCompletions; });
        app->Step();
    }

    void WinAndGoOn(int times = 1) {
        while (times-- > 0) {
            Progress::CompleteCurrentLevel();
            Progress::LoadNextLevel();
            app->Step();
        }
    }
    /// The scene, then the latest, opened and last opened numbers.
    static std::string Where() {
        // A number of -1 means none: "L2 3 -1 2" is scene L2, latest level 3, no level opened, and
        // level 2 opened last.
        return fmt::format("{} {} {} {}", Scenes::Active().name, Progress::LatestLevelNumber(),
                           Progress::OpenedLevelNumber(), Progress::LastOpenedLevelNumber());
    }

    std::unique_ptr<TestApp> app;
    // Launch does not zero it, so a test that launches several times does so itself.
    int gameCompletions = 0;
};

TEST_F(BasicProgress, WinningPastTheLastLevelFollowsTheSettings) {
    // Three wins from level 1 ask for level 4, which has no scene of its own. With looping, the
    // number becomes 4 and the scene is L1, or that of LoopStartLevel. Without it, the game stays
    // at level 3 and reports its completion once.
    const std::tuple<std::string, std::string, int> cases[] = {
        {"", "L1 4 4 4", 0},
        {"IncreaseAtWinScreen: false", "L1 4 4 4", 0},
        {"ChangeLoopStartLevel: true, LoopStartLevel: 2", "L2 4 4 4", 0},
        {"LoopLevels: false", "L3 3 3 3", 1},
    };
    for (const auto& [fields, where, completions] : cases) {
        gameCompletions = 0;
        Launch("Enabled: true, " + fields);
        WinAndGoOn(3);
        EXPECT_EQ(Where(), where) << fields;
        EXPECT_EQ(gameCompletions, completions) << fields;
    }
}

TEST_F(BasicProgress, WinningAnEarlierLevelMovesOnWithoutEndingTheGame) {
    Launch();
    WinAndGoOn(2);
    // Going back leaves the latest level at 3, and winning level 1 opens level 2 without raising
    // it.
    Progress::LoadLevel(1);
    WinAndGoOn();
    EXPECT_EQ(Where(), "L2 3 2 2");
    EXPECT_EQ(gameCompletions, 0);

    // Closes level 2 without loading another: only the opened number changes, to -1.
    Progress::UnlockNextLevel();
    EXPECT_EQ(Where(), "L2 3 -1 2");
}

TEST_F(BasicProgress, ALaunchResumesOrSnapsToNewLevelsOrAdoptsItsScene) {
    Launch();
    // Five wins open level 6, and the win below raises the latest to 7 before any scene is loaded.
    // Over three scenes, 7 falls on L1, as 1 and 4 do.
    WinAndGoOn(5);
    Progress::CompleteCurrentLevel();
    const auto relaunch = [&] {
        app->Restart();
        app->Step();
        return Where();
    };
    EXPECT_EQ(relaunch(), "L1 7 7 7");
    // The saved 7 lies past the old end at 3, so once there are new scenes the launch goes back to
    // 4, the first of them.
    app->NextLaunch().files["project.yaml"] = "scenes: [Splash, L1, L2, L3, L4, L5]";
    EXPECT_EQ(relaunch(), "L4 4 4 4");
    // A launch that starts in a level's own scene takes that level's number, even below the saved
    // one: 4 becomes 2.
    app->NextLaunch().scene = "L2";
    EXPECT_EQ(relaunch(), "L2 2 2 2");
}

TEST_F(BasicProgress, ALevelWithoutASceneIsReportedAndChangesNothing) {
    // The loop is to start at level 4, which project.yaml does not list. As the number does not
    // rise at the win screen here, the failed load leaves the latest at 3, with level 3 already
    // closed.
    Launch("Enabled: true, IncreaseAtWinScreen: false, ChangeLoopStartLevel: true, LoopStartLevel: 4");
    WinAndGoOn(3);
    EXPECT_EQ(app->TakeErrors("Can't load level 4"), 1);
    EXPECT_EQ(Where(), "L3 3 -1 3");
}

TEST_F(BasicProgress, WhileOffItOnlyWarnsAndGoesHome) {
    Launch("Enabled: false");
    WinAndGoOn();
    Progress::FailCurrentLevel();
    Progress::UnlockNextLevel();
    Progress::LoadLevel(2);
    Progress::GoToHome();
    app->Step();
    Progress::ReplayCurrentLevel();

    EXPECT_EQ(Where(), "L1 1 -1 -1");
    EXPECT_EQ(Progress::GetLatestLevelIndexInBuild(), -1);
    EXPECT_EQ(app->CountLines("because no level is opened"), 3);
    // Not one of the calls above may save anything while progress is off.
    EXPECT_TRUE(Engine::Store::Keys().empty());
}

TEST_F(BasicProgress, TheReviewPromptIsDueFromItsLevelOn) {
    Launch();
    // These wins complete levels 1, 2 and 3, and the prompt's Level is 2, so the line that it is
    // due is expected twice, not three times.
    WinAndGoOn(3);
    EXPECT_EQ(app->CountLines("This is the level where"), 1);
    EXPECT_EQ(app->CountLines("should be displayed now"), 2);
}

TEST_F(BasicProgress, TheScreensLeadToTheNextLevelOrAReplay) {
    Launch();
    app->Spawn(R"(
components: [!Engine::Canvas {}, !Engine::Raycaster {}, !PavroKit::LevelWinScreen { myUIEG: "@Next", nextBTN: "@Next" }]
children: [{ name: Next, components: [!Engine::Image {}, !Engine::Button {}, !PavroKit::KUI::UIElementsGroup {}] }])");
    app->Step();
    // The object was spawned, but its group keeps it hidden until the level is won.
    ASSERT_FALSE(Scenes::FindObject("Next"));
    Progress::CompleteCurrentLevel();
    Testing::TapWhenReady(*app, "Next");
    app->Step();
    EXPECT_EQ(Where(), "L2 2 2 2");

    const auto hidden = app->Spawn("components: [!PavroKit::HiddenLevelLoseScreen {}]");
    Progress::FailCurrentLevel();
    // The lose screen replays the level by itself about a second after the failure: 0.9 seconds is
    // too early, 1.1 is enough. Loading L2 again destroys the spawned object, which empties its
    // handle.
    app->RunFor(0.9f);
    EXPECT_EQ(Where(), "L2 2 -1 2");
    app->RunFor(0.2f);
    EXPECT_EQ(Where(), "L2 2 2 2");
    EXPECT_FALSE(hidden);
}

TEST_F(BasicProgress, TheSplashLoaderFillsItsBarAndThenOpensTheOpenedLevel) {
    Launch("Enabled: true, AutoLoadAtSplash: false", R"(
children:
  - components: [!Engine::Label {}, !PavroKit::SplashScreenWithLoader { loadingPercentTXT: "@", loadSceneOnFinish: false }])");
    Progress::SetOpenedLevelNumber(3);
    const auto loader = Scenes::Find<SplashScreenWithLoader>();
    const auto label = Scenes::Find<Engine::Label>();
    EXPECT_EQ(label->Text(), "Loading...0%");

    // The bar is not full yet, so this request to open does nothing, and it is not remembered
    // either: a second later the bar is at 100% and the splash is still there.
    app->RunFor(1.8f);
    loader->OpenIfLoaded();
    app->RunFor(1);
    ASSERT_EQ(Scenes::Active().name, "Splash");
    EXPECT_EQ(label->Text(), "Loading...100%");

    loader->WaitUntilLoadedAndOpen();
    app->Step();
    EXPECT_EQ(Scenes::Active().name, "L3");
}

}
