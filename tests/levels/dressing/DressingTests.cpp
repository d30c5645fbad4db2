/*
 * Runs the parts that dress up a game's screens in a test app built from YAML, and checks what a
 * player would see over time: announcements of unlocked features, the joystick hint, scenery
 * chosen by cleared levels, and a drifting cloud. The announcements share a fixture, in which
 * UnlockAll opens the locks and Watch steps the app while it collects the names shown. Several
 * tests restart the app or load the scene again, to check what is remembered and what is shown
 * anew.
 */
#include "core/conditions/Lock.h"
#include "core/settings/PavroSettings.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/device/Screen.h"
#include "engine/storage/Store.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "kit/Pointer.h"
#include "levels/progress/ProgressManager.h"

using namespace PavroKit;
using Engine::Resources;
using Engine::Scenes;
using Testing::TestApp;

namespace {

// The features are listed out of order on purpose for the test: by priority they come as Shop (0),
// Daily (1), Wheel (2). The panel and its timeline run in real time, so they also play while the
// game's time stands still. This text is used as it is, so its braces are single, unlike those of
// the text formatted in Content.
constexpr const char* home = R"(
children:
  - name: Announcer
    components:
      - !Engine::Canvas {}
      - !PavroKit::FeatureUnlockedAnnouncer
        features:
          - { name: Wheel, priority: 2, featureLock: Locks/Wheel, targetImages: ["@Wheel"], targetRectTransform: "@Wheel" }
          - { name: Shop, priority: 0, featureLock: Locks/Shop, targetImages: ["@Shop"], targetRectTransform: "@Shop" }
          - { name: Daily, priority: 1, featureLock: Locks/Daily, targetImages: ["@Daily"], targetRectTransform: "@Daily" }
        uieg: "@Panel"
        timelinePlayer: "@Lock"
        icon: "@Icon"
        lockedIcon: "@Locked Icon"
        lockedWhiteIcon: "@White Icon"
        lockImage: "@Lock"
        featureName: "@Name"
        mimicIcon: "@Mimic"
    children:
      - { name: Wheel, components: [!Engine::Rect { anchor: BottomLeft }, !Engine::Image {}] }
      - { name: Shop, components: [!Engine::Rect { anchor: Bottom }, !Engine::Image {}] }
      - { name: Daily, components: [!Engine::Rect { anchor: BottomRight }, !Engine::Image {}] }
      - { name: Mimic, active: false, components: [!Engine::Rect {}, !Engine::Image {}] }
      - name: Panel
        components:
          - !PavroKit::KUI::UIElementsGroup { UseUnscaledTime: true, AnimatedElements: ["@"] }
          - !PavroKit::KUI::UIElement {}
        children:
          - { name: Icon, components: [!Engine::Rect {}, !Engine::Image {}] }
          - { name: Locked Icon, components: [!Engine::Image {}] }
          - { name: White Icon, components: [!Engine::Image {}] }
          - { name: Name, components: [!Engine::Label {}] }
          - name: Lock
            components:
              - !Engine::Image {}
              - !Engine::TimelinePlayer
                realTime: true
                signals: [{ time: 0.5, onReached: { target: "@Locked Icon", call: SetActive, with: false } }]
)";

class Announcements : public testing::Test {
protected:
    static TestApp::Options Content() {
        TestApp::Options options{.files = {{"project.yaml", "scenes: [Home]"},
                                           {"Home.scene.yaml", home},
                                           {"Wins.asset.yaml", "!PavroKit::ScriptableFloat {}"}}};
        // Each lock opens once Wins is above 0, so a single change unlocks all three features
        // together and leaves their order to the announcer.
        for (const char* feature : {"Wheel", "Shop", "Daily"})
            options.files[fmt::format("Locks/{}.asset.yaml", feature)] = fmt::format(R"(
!PavroKit::Lock
id: {}
unlockConditions:
  conditions: [!PavroKit::ScriptableFloatCondition {{ scriptableFloat: Wins, relation: GreaterThan, value: 0 }}]
)",
                                                                                     feature);
        return options;
    }

    static void UnlockAll() {
        Resources::Load<ScriptableFloat>("Wins")->Add(1);
        // The answer is dropped: the lock is asked for what the asking itself sets off.
        for (const auto& lock : Resources::LoadAll<Lock>("Locks"))
            lock->IsUnlocked();
    }
    /// The names that the panel shows within that time.
    std::string Watch(float seconds) {
        std::string names;
        // Rounded up, so that a part of a frame still counts as a whole one.
        const auto frames = static_cast<int>(std::ceil(seconds / TestApp::frameSeconds));
        for (int frame = 0; frame < frames; ++frame) {
            app.Step();
            // A name is added when it differs from the end of what was collected, so a label that
            // stays for many frames counts once. Each call starts empty, so a name still on show
            // from the call before would be collected again. No label is found while the panel is
            // hidden.
            if (const auto label = Scenes::Find<Engine::Label>(); label && !names.ends_with(label->Text()))
                names += label->Text();
        }
        return names;
    }
    static bool Shows(const char* button) {
        // Looks at the image and not at the object, as the announcer hides a button by its image
        // alone. The object has to be in the scene and active.
        return Scenes::FindObject(button)->GetComponent<Engine::Image>()->IsEnabled();
    }

    TestApp app{Content()};
};

TEST_F(Announcements, ComeOneAtATimeByPriorityAndOnlyOnce) {
    EXPECT_EQ(Watch(1), "");
    // With the game's time stopped, the announcements can only go on by unscaled time.
    Time::SetScale(0);
    UnlockAll();
    EXPECT_EQ(Watch(3), "Shop");
    // Shop's name has been shown, but its button is still held back. All three buttons are back
    // once the last announcement is over.
    EXPECT_FALSE(Shows("Shop"));
    EXPECT_EQ(Watch(8), "DailyWheel");
    EXPECT_TRUE(Shows("Shop") && Shows("Daily") && Shows("Wheel"));

    // What was announced is kept across launches, so unlocking again shows nothing.
    app.Restart();
    UnlockAll();
    EXPECT_EQ(Watch(1), "");
}

TEST_F(Announcements, ThoseThatAnInterruptionCutOffComeLater) {
    UnlockAll();
    EXPECT_EQ(Watch(1), "Shop");
    // Loading the scene cuts Shop's announcement off. It counts as made, so Daily comes next.
    Scenes::Load("Home");
    EXPECT_EQ(Watch(1), "Daily");

    const auto announcer = Scenes::FindObject("Announcer");
    // Switching the announcer off in the middle of Daily has to give its button back, and Wheel
    // follows when it is on again.
    announcer->SetActive(false);
    app.RunFor(1);
    announcer->SetActive(true);
    EXPECT_TRUE(Shows("Daily"));
    EXPECT_EQ(Watch(1), "Wheel");
}

TEST(JoystickGuide, ShowsUntilTheFirstPressEver) {
    TestApp app({.files = {{"project.yaml", "scenes: [Level]"}, {"Level.scene.yaml", R"(
children:
  - components:
      - !Engine::Canvas {}
      - !PavroKit::GameTemplates::JoystickGuide { myUIEG: "@Hint" }
      - !PavroKit::OnScreenJoystick { inputControlPath: Stick, myCanvas: "@", joystickRT: "@Body", stickRT: "@Knob" }
    children:
      - { name: Body, components: [!Engine::Rect {}], children: [{ name: Knob, components: [!Engine::Rect {}] }] }
      - { name: Hint, components: [!PavroKit::KUI::UIElementsGroup {}] }
)"}}});
    app.RunFor(1);
    EXPECT_TRUE(Scenes::FindObject("Hint"));
    Testing::Tap(app, {300, 300});
    app.RunFor(1);
    EXPECT_FALSE(Scenes::FindObject("Hint"));

    // The first press is remembered across launches, so the hint is gone from the first frame on.
    app.Restart();
    app.Step();
    EXPECT_FALSE(Scenes::FindObject("Hint"));
}

TEST(ClearedLevelsSwitch, ShowsOneObjectAndStaysAtTheLast) {
    // The count picks the object by its place, from 0, and stops at the last: 5 clears with three
    // objects still show C.
    for (const auto& [clears, shown] : {std::pair{0, "A"}, {1, "B"}, {5, "C"}}) {
        TestApp app({.files = {{"Pavro Settings/Progress.asset.yaml", R"(
!PavroKit::ProgressManagerSettings
levels: [!PavroKit::GameLevelsGroup { id: campaign, levels: [{ id: one }] }])"}},
                     .hooks = {&PavroSettings::Initialize, &ProgressManager::Initialize},
                     .beforeStart = [&] { Engine::Store::SetInt("GAME_LEVEL_one_CLEARS_COUNT", clears); }});
        // A and C start active and B does not, so the switch has to turn objects off as well as
        // on.
        const auto scenery = app.Spawn(R"(
components: [!EnableGOByClearedLevelsCount { gos: ["@A", "@B", "@C"] }]
children: [{ name: A }, { name: B, active: false }, { name: C }])");
        app.Step();
        for (const auto& child : scenery->Children())
            EXPECT_EQ(child->IsActiveSelf(), child->Name() == shown) << clears;
    }
}

TEST(BackgroundCloud, CrossesTheScreenAgainAndAgain) {
    TestApp app;
    const auto cloud = app.Spawn(R"(
components: [!Engine::Canvas {}]
children:
  - components:
      - !Engine::Rect { size: 200 }
      - !Engine::Image {}
      - !PavroKit::GameTemplates::Action::BackgroundCloudUI { speed: 100, scale: 0.5, sprites: [~] }
)")
                           ->Child(0);
    // How far from the middle the cloud's centre is when the cloud is just out of sight: half the
    // screen, and half of the cloud's width, which is 200 * 0.5 / 2 = 50. On a screen 1080 wide
    // that is 590.
    const float reach = static_cast<float>(Engine::Screen::Width()) / 2 + 50;

    int edgeStarts = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        app.Step();
        const float offset = std::abs(cloud->LocalPosition().x);
        ASSERT_LT(offset, reach + 1);
        // Counts the frames in which the cloud stands almost exactly at an edge, as it does when a
        // crossing starts there. At least three are expected, so it has to come back again and
        // again.
        edgeStarts += std::abs(offset - reach) < 0.01f;
    }
    EXPECT_GE(edgeStarts, 3);
}

}
