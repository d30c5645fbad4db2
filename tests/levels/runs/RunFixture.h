/*
 * Builds a complete small game out of asset texts and gives tests the steps to play it through its
 * own buttons. The constructor fills the options that a launch starts from, namely files, startup
 * hooks and a fixed screen size, so a test that wants another setup changes the options before it
 * launches. A launch leads from the splash to the level, and the helpers then move between Level
 * and Home, waiting until the scene they lead to is active. Waves and Player look up objects of
 * the running scene, so fetch them again after a restart or a scene change.
 */
#pragma once

#include "ads/Startup.h"
#include "combat/health/Healthy.h"
#include "core/scenes/PavroSceneManager.h"
#include "economy/Wallet.h"
#include "engine/device/Screen.h"
#include "kit/Pointer.h"
#include "levels/perks/PerksFixture.h"
#include "levels/progress/ProgressManager.h"
#include "levels/progress/SurvivorSplashScreenExit.h"
#include "levels/waves/WaveSurvivorLevelManager.h"

namespace Testing {

/// A small game: the splash, the home scene and three levels of two four-second waves. "Intro" stands alone; "One" and
/// "Two" are a group. The chain between waves takes a second and pays 10 coins; a run has one revive.
class RunFixture : public PerksFixture {
protected:
    using Progress = PavroKit::ProgressManager;

    // Runs after the base class has set up its own options, and adds to them instead of starting
    // afresh.
    RunFixture() {
        // A merge keeps entries that are already there, so the wallet's files only fill gaps.
        options.files.merge(WithWallet().files);
        // Assignment replaces a file of the same path, so this has to follow the merge for the
        // fixture's own texts to win.
        for (const auto& [name, text] : content)
            options.files[name] = text;
        // The three levels differ only in their id: "One" becomes One.asset.yaml with id: One.
        // They share the scene, the enemies and the waves, so a test that plays another level sees
        // the same timing and rewards. The doubled braces are how fmt writes a literal brace.
        for (const char* id : {"Intro", "One", "Two"})
            options.files[fmt::format("{}.asset.yaml", id)] =
                fmt::format("!PavroKit::GameTemplates::Action::SurvivorLevel "
                            "{{ id: {}, sceneName: Level, enemiesSet: Enemies, enemiesGenerator: Waves }}",
                            id);
        // Plain number assets that the game writes to: the progress settings name Runs and Clears,
        // and the level scene names Toughness and Speed. With autoSave off, none of them stores
        // its own value.
        for (const char* id : {"Runs", "Clears", "Toughness", "Speed"})
            options.files[fmt::format("{}.asset.yaml", id)] = "!PavroKit::ScriptableFloat { autoSave: false }";

        // Appended at the end, so that the hooks the base class put there stay ahead of these.
        options.hooks.insert(options.hooks.end(), {&PavroKit::SceneManagement::PavroSceneManager::Initialize,
                                                   &PavroKit::SplashScreen::Initialize, &Progress::Initialize,
                                                   &PavroKit::SurvivorSplashScreenExit::Initialize});
        // The revive button in the level is a rewarded-video button, so a run needs the ads
        // started as well.
        std::ranges::copy(PavroKit::AdsStartupHooks(), std::back_inserter(options.hooks));
        // Taps are given in pixels, so the size has to be fixed: at a width of 1000, the tap at x
        // = 500 lands in the middle. A square screen also makes the camera see equally far along
        // both axes, which the spawn test counts on.
        options.beforeStart = [] { Engine::Screen::SetSize(1000, 1000); };
        // The first wave names a slot that the set lacks, which the level skips; the loader reports it.
        allowedErrors.emplace_back("has no slot 'missing'");
    }

    /// The first launch leads to the intro level.
    void LaunchIntoTheLevel() {
        // The splash opens the intro level, with no tap needed, as long as there is no saved
        // progress. A test may call this several times, and each launch begins a new game.
        Launch();
        WaitForScene("Level");
    }
    // Keeps what the game has saved, unlike a new launch. The scene to expect depends on the
    // state: "Level" if a level was still open, "Home" if it had ended.
    void RestartInto(std::string_view scene) {
        Restart();
        WaitForScene(scene);
    }
    // The assertion returns from this function alone, which is why it must return void, and the
    // failure message names the scene that did not come.
    void WaitForScene(std::string_view scene) {
        ASSERT_TRUE(app->RunUntil([&] { return Engine::Scenes::Active().name == scene; })) << scene;
        // Lets a few frames pass in the new scene, so that its objects have started before a test
        // looks at them.
        app->Step(3);
    }
    // The first wave does not begin until the stick is pressed, and a level that is reopened after
    // a restart waits for a press again.
    void PressJoystick() { Tap(*app, {500, 100}); }
    // The Quit button lies inside the pause screen's panel, so Pause has to be tapped first. This
    // ends the run but stays in the level scene, where the end screen then shows; GoHome leaves
    // it.
    void Quit() {
        TapWhenReady(*app, "Pause");
        TapWhenReady(*app, "Quit");
    }
    // The button belongs to the end screen, so the run must have ended by a win, a loss or a quit
    // before this is called.
    void GoHome() {
        TapWhenReady(*app, "Go Home");
        WaitForScene("Home");
    }
    // Works from the home scene only, where the Play button is. The game picks the level to open.
    void Play() {
        TapWhenReady(*app, "Play");
        WaitForScene("Level");
    }

    // Looks the manager up with each call, because every visit to the level scene creates a new
    // one.
    static auto Waves() { return Engine::Scenes::Find<PavroKit::GameTemplates::Action::WaveSurvivorLevelManager>(); }
    // Dereferences the reference at once, so a level with its player must be loaded.
    static PavroKit::Healthies::Healthy& Player() { return *PavroKit::SceneReferences::PlayerHealthy(); }
    // Goes through the normal damage path, so immunity counts: Hurt(30) at 100 health leaves 100
    // while the player is immune and 70 otherwise.
    static void Hurt(float damage) { Player().TakeDamage({damage, nullptr, false}); }
    // Finds active objects only, so a panel that exists in the scene but is switched off counts as
    // not shown.
    static bool Shows(std::string_view path) { return bool(Engine::Scenes::FindObject(path)); }
    // Reads hidden labels too, unlike Shows, so a test can check a text whatever panel is open.
    // The object must exist and carry a label.
    static std::string Text(std::string_view path) {
        return Engine::Scenes::FindObject(path, Engine::Inactive::Include)->GetComponent<Engine::Label>()->Text();
    }
    // Gives the same asset that the game uses, not a copy for the test: Float("Rank")->Add(1)
    // makes the running level offer perks.
    static Engine::Ref<PavroKit::ScriptableFloat> Float(std::string_view name) {
        return Engine::Resources::Load<PavroKit::ScriptableFloat>(name);
    }

private:
    // The formulas here explain the numbers that the tests expect. The empty first entry of the
    // levels makes Intro number 2, so its Toughness is 100 * (2 + 0.25) = 225 in the first wave
    // and 100 * (2 + 0.5) = 250 in the second. Speed is 3 per wave, so 6 in the second. The coin
    // formula gives the total up to a wave, 10 and then 20, so each wave adds 10. The modules of
    // the wave reactor run in the order listed, and tests depend on that order.
    static constexpr std::pair<const char*, const char*> content[] = {
        {"project.yaml", "{ scenes: [Splash, Home, Level], layers: [Default, Ground] }"},
        {"Splash.scene.yaml", ""},
        {"Pavro Settings/Splash.asset.yaml", "!PavroKit::SplashScreenSettings { enabled: true, logoDuration: 0.1 }"},
        {"Pavro Settings/Exit.asset.yaml",
         "!PavroKit::SurvivorSplashScreenExitSettings { homeSceneName: Home, introLevel: Intro }"},
        {"Pavro Settings/Progress.asset.yaml",
         "!PavroKit::ProgressManagerSettings { levels: [~, Intro, Campaign], runsCount: Runs, clearsCount: Clears }"},
        {"Pavro Settings/Scenes.asset.yaml",
         "!PavroKit::SceneManagement::SceneManagerSettings { DefaultTransition: Transition }"},
        {"Pavro Settings/Ads.asset.yaml",
         "!PavroKit::Ads::PavroAdsSettings { enabled: true, autoLoadRewardedAds: true }"},
        {"Pavro Settings/Max.asset.yaml", "!PavroKit::Ads::MaxAdsSocketSettings { enabled: true }"},
        {"Pavro Settings/Norv.asset.yaml", "!PavroKit::Ads::NorvAdsSocketSettings { enabled: false }"},
        {"Campaign.asset.yaml", "!PavroKit::GameLevelsGroup { id: campaign, levels: [One, Two] }"},
        {"Rank.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 1 }"},
        {"Enemies.asset.yaml", R"(
!PavroKit::GameTemplates::Action::EnemiesSet
enemiesData: [{ slot: small, enemy: Enemy }]
)"},
        {"Waves.asset.yaml", R"(
!PavroKit::GameTemplates::Action::ManualWavesEnemiesGenerator
waves:
  - duration: 4
    enemies:
      - { enemySlot: missing, maxLiveCount: 3 }
      - { enemySlot: small, maxLiveCount: 20, durationToReachMaxCount: 1 }
  - { duration: 4, enemies: [{ enemySlot: small, maxLiveCount: 2 }] }
)"},
        {"Enemy.template.yaml",
         "components: [!PavroKit::Healthies::Healthy { maxHealth: 10 }, !PavroKit::AI3::Enemy {}]"},
        {"Button.template.yaml", "components: [!Engine::Rect {}, !Engine::Image {}, !PavroKit::KButton {}]"},
        {"Label.template.yaml", "components: [!Engine::Label { raycastTarget: false }]"},
        {"Panel.template.yaml", R"(
components:
  - !Engine::Rect {}
  - !PavroKit::KUI::UIElementsGroup { UseUnscaledTime: true, AnimatedElements: ["@"] }
  - !PavroKit::KUI::UIElement {}
)"},
        {"Canvas.template.yaml", "components: [!Engine::Canvas {}, !Engine::Raycaster {}]"},
        {"Transition.template.yaml", R"(
components: [!Engine::Canvas {}, !PavroKit::SceneManagement::SceneTransitionUIEG { myUIEG: "@Curtain" }]
children: [{ name: Curtain, from: Panel, components: [!PavroKit::KUI::UIElement { ShowingDuration: 0.5 }] }]
)"},
        {"Player.template.yaml", R"(
components:
  - !PavroKit::PlayableActor {}
  - !PavroKit::Healthies::Healthy
    maxHealth: 100
    enableSaveLoad: true
    saveLoadID: hero
    modules: [!PavroKit::Healthies::ImmunityModule {}]
)"},
        {"Home.scene.yaml", R"(
children:
  - from: Canvas
    children:
      - name: Play
        from: Button
        components:
          - !PavroKit::StartLatestLevelTest {}
          - !PavroKit::KButton { onClick: { call: StartLatestLevel } }
      - { name: Stage, from: Label, components: [!PavroKit::LevelGroupNextClearNumberText { text: "@" }] }
)"},
        {"Level.scene.yaml", R"(
children:
  - { from: Player }
  - position: [0, 20, 0]
    rotation: [90, 0, 0]
    components: [!Engine::Camera { orthographic: true, orthographicSize: 10 }]
  - { layer: Ground, position: [0, -0.5, 0], components: [!Engine::BoxCollider { size: [100, 1, 100] }] }
  - name: Run
    components:
      - !PavroKit::GameTemplates::Action::WaveSurvivorLevelManager { spawner: "@" }
      - !PavroKit::GameTemplates::Action::EnemiesSpawner
        { groundLayers: [Ground], spawnOnNavMesh: false, deadEnemyClearDelay: 0.2 }
      - !PavroKit::GameTemplates::Action::WaveCompleteReactor
        modulesContainer:
          - !PavroKit::GameTemplates::Action::WaveCompleteImmunityToggleModule { immunityState: true }
          - !PavroKit::GameTemplates::Action::WaveCompleteToggleControlsModule {}
          - !PavroKit::GameTemplates::Action::WaveCompleteWaitModule {}
          - !PavroKit::GameTemplates::Action::WaveCompleteRewardModule
            { scriptableFloat: Consumables/Coins, totalRewardByWave: !PavroKit::LinearFormula { a: 0, b: 10 } }
          - !PavroKit::GameTemplates::Action::WaveCompletePerksOfferModule
            { perksGroup: Groups/Main, triggerAfterLastWave: false }
          - !PavroKit::GameTemplates::Action::WaveCompleteToggleControlsModule { controlsState: true }
          - !PavroKit::GameTemplates::Action::WaveCompleteImmunityToggleModule {}
      - !PavroKit::GameTemplates::Action::WaveLevelPropertiesManager
        levelProperties:
          - propertySF: Toughness
            propertyByLevel: !PavroKit::LinearFormula { a: 0, b: 100 }
            propertyStretchByWave: !PavroKit::LinearFormula { a: 0, b: 0.25 }
        waveProperties: [{ propertySF: Speed, propertyByWave: !PavroKit::LinearFormula { a: 0, b: 3 } }]
      - !PavroKit::GameTemplates::Action::LevelUpPerkScreenDisplayer { upgradeLevelSF: Rank, perksGroup: Groups/Main }
      - !PavroKit::GameTemplates::Action::LevelResetter { resettables: [Rank] }
      - !PavroKit::LevelRewardsTracker { trackedConsumables: [Consumables/Gems, Consumables/Coins] }
  - components:
      - !Engine::Canvas {}
      - !PavroKit::OnScreenJoystick { inputControlPath: Stick, myCanvas: "@", joystickRT: "@Body", stickRT: "@Knob" }
    children: [{ name: Body, components: [!Engine::Rect {}], children: [{ name: Knob, components: [!Engine::Rect {}] }] }]
  - from: Canvas
    components:
      - !PavroKit::GameTemplates::Action::WaveBar { waveNumberTXT: "@Wave", timerTXT: "@Timer", progressSlider: "@Bar" }
      - !PavroKit::GameTemplates::Action::WaveEndAnnouncer
        { startAnnouncingAt: 2, announceTXT: "@Countdown", announceUIEG: "@Announcement" }
    children:
      - { name: Wave, from: Label }
      - { name: Timer, from: Label }
      - { name: Bar, components: [!Engine::Slider {}] }
      - { name: Announcement, from: Panel, children: [{ name: Countdown, from: Label }] }
      - name: Pause
        from: Button
        components:
          - !Engine::Rect { x: 400, y: 400 }
          - !PavroKit::GameTemplates::Action::PauseScreenOpener {}
          - !PavroKit::KButton { onClick: { call: OpenPauseScreen } }
  - from: Canvas
    components:
      - !PavroKit::GameTemplates::Action::PauseScreen
        { uieg: "@Paused", resumeButton: "@Resume", quitButton: "@Quit", graphicRaycaster: "@" }
    children:
      - name: Paused
        from: Panel
        children:
          - { name: Resume, from: Button, components: [!Engine::Rect { x: -400, y: 400 }] }
          - { name: Quit, from: Button, components: [!Engine::Rect { x: -200, y: 400 }] }
  - from: Canvas
    components:
      - !PavroKit::LevelEndHandler
        levelEndModules:
          - !PavroKit::LevelEndReviveModule
            { onFail: true, revivesCount: 1, reviveHealth: 0.5, uieg: "@Offer", reviveBTN: "@Revive",
              declineBTN: "@Decline", remainingRevivesCount: "@Uses", graphicsRaycaster: "@" }
    children:
      - name: Offer
        from: Panel
        children:
          - { name: Uses, from: Label }
          - { name: Decline, from: Button, components: [!Engine::Rect { x: -400, y: 200 }] }
          - name: Revive
            from: Button
            components: [!Engine::Rect { x: -200, y: 200 }, !PavroKit::Ads::RVButton { loadingIndicator: "@Spinner" }]
            children: [{ name: Spinner, components: [!PavroKit::MotionFactory::InOutMotionController {}] }]
  - name: Ending
    from: Canvas
    components:
      - !PavroKit::LevelEndScreen
        mainUIEG: "@End"
        homeScene: Home
        sectionsContainer:
          - !PavroKit::LevelEndBannerSection
            { appearOnWin: true, appearOnLoss: true, appearOnQuit: true, sectionContainerUIEG: "@Banners",
              winBanner: "@Won", failBanner: "@Lost", quitBanner: "@Left" }
          - !PavroKit::LevelEndWaveSection
            { appearOnLoss: true, sectionContainerUIEG: "@Reach", stageTXT: "@Stage", waveTXT: "@Reached" }
          - !PavroKit::LevelEndRewardsSection
            { appearOnWin: true, sectionContainerUIEG: "@Rewards", rewardsListUI: "@Rewards" }
    children:
      - name: End
        from: Panel
        children:
          - { name: Banners, from: Panel, children: [{ name: Won }, { name: Lost }, { name: Left }] }
          - { name: Reach, from: Panel, children: [{ name: Stage, from: Label }, { name: Reached, from: Label }] }
          - name: Rewards
            from: Panel
            components: [!PavroKit::LevelRewardsListUI { slotsPool: { pool: ["@Slot"], poolHolder: "@" } }]
            children: [{ name: Slot, from: Slot }]
          - name: Go Home
            from: Button
            components:
              - !Engine::Rect { y: -300 }
              - !PavroKit::KButton { onClick: { target: "@Ending", call: LoadHomeScene } }
)"},
    };
};

}
