/*
 * Checks cinematics and speech in a small stage with a camera and one speaker. The tests start
 * scenes or lines, run the app up to a chosen moment and read what the labels, the canvas and the
 * listeners show. The services come up through the hooks given to the app, and they are switched
 * on by their settings files, so the last test, which gives neither, sees them off.
 */
#include "combat/input/InputTransmitter.h"
#include "core/settings/PavroSettings.h"
#include "engine/animation/Timeline.h"
#include "engine/graphics/Camera.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "kit/TestApp.h"
#include "narrative/cinematics/Cinematics.h"
#include "narrative/speech/Conversation.h"
#include "narrative/speech/SpeechSources.h"
#include "presentation/tweens/KTweener.h"

using namespace PavroKit;
using namespace PavroKit::Narrative;
using Engine::Scenes;
using Testing::TestApp;

namespace {

// The hero stands off the centre, so that a bubble which stayed in the middle of the screen would
// be noticed. The collider and the body are there for the trigger test.
constexpr const char* stage = R"(
children:
  - { name: Camera, position: [0, 0, -10], components: [!Engine::Camera {}] }
  - name: Hero
    position: [1, 2, 0]
    components:
      - !Engine::SphereCollider {}
      - !Engine::RigidBody { isKinematic: true }
      - !PavroKit::Narrative::SpeakerTransform { head: "@", identity: { displayNames: [Pip] } })";

class Story : public testing::Test {
protected:
    // Returns null for an object that is missing or inactive, so the tests use it to ask whether a
    // line is on display.
    static Ref<Engine::Label> LabelOf(std::string_view name) {
        const auto object = Scenes::FindObject(name);
        return object ? object->GetComponent<Engine::Label>() : nullptr;
    }

    // The box has no show or hide time, so an on-screen line is at full size from the start and
    // the test need not wait for it.
    TestApp app{{.files = {{"Stage.scene.yaml", stage},
                           {"Canvas.template.yaml", "components: [!Engine::Canvas {}]"},
                           {"Cinematics/CinematicBars_Canvas.template.yaml",
                            "{ from: Canvas, children: [{ components: [!PavroKit::KUI::UIElementsGroup {}] }] }"},
                           {"Bubble.template.yaml", R"(
components: [!Engine::Rect {}, !Engine::Label {}, !PavroKit::Narrative::SpeechBubble { speechTXT: "@", mainRT: "@" }])"},
                           {"Box.template.yaml", R"(
components: [!Engine::Label {}, !PavroKit::Narrative::SpeechContainer { speechTXT: "@", speakerNameTXT: "@Name", showDuration: 0, hideDuration: 0 }]
children: [{ name: Name, components: [!Engine::Label {}] }])"},
                           {"Pavro Settings/Cinematics.asset.yaml", "!PavroKit::CinematicsSettings { Enabled: true }"},
                           {"Pavro Settings/Conversation.asset.yaml", R"(!PavroKit::Narrative::ConversationSettings
{ Enabled: true, speechContainersCanvas: Canvas, overHeadSpeechContainer: Bubble, onScreenSpeechContainer: Box })"}},
                 .hooks = {&PavroSettings::Initialize, &KTweeners::KTweener::Initialize, &Cinematics::Initialize,
                           &Conversation::Initialize},
                 .scene = "Stage"}};
};

TEST_F(Story, OverlappingScenesMakeOneCinematic) {
    const auto hud =
        app.Spawn("components: [!Engine::Canvas {}, !Engine::Raycaster {}, !PavroKit::CinematicsCanvasHider {}]");
    std::string notes;
    InputTransmitter::OnInputsDisabled().Add([&] { notes += "off "; });
    InputTransmitter::OnInputsEnabled().Add([&] { notes += "on "; });
    Cinematics::OnCinematicStart().Add([&](bool instant) { notes += fmt::format("start:{} ", instant); });
    Cinematics::OnCinematicEnd().Add([&](bool instant) { notes += fmt::format("end:{} ", instant); });

    // The second scene begins before the first ends, so the cinematic has to last until both are
    // over.
    Cinematics::StartCinematicScene("a");
    Cinematics::StartCinematicSceneInstant("b");
    Cinematics::EndCinematicScene("a");
    app.RunFor(0.6f);
    EXPECT_TRUE(Cinematics::IsCinematicScenePlaying("b"));
    EXPECT_EQ(hud->GetComponent<Engine::CanvasGroup>()->Alpha(), 0);
    EXPECT_FALSE(hud->GetComponent<Engine::Raycaster>()->IsEnabled());

    Cinematics::EndCinematicSceneInstant("b");
    app.Step();
    // Only the outer events are told. The start is that of "a", which is not instant, and the end
    // that of "b", which is. The start of "b" and the end of "a" pass in silence, and the inputs
    // switch just before each event.
    EXPECT_EQ(notes, "off start:false on end:true ");
    EXPECT_EQ(hud->GetComponent<Engine::CanvasGroup>()->Alpha(), 1);
}

TEST_F(Story, ASpeechClipTypesScalesAndPutsItsBubbleAway) {
    const auto player = app.Spawn<Engine::TimelinePlayer>(R"(
components:
  - !Engine::TimelinePlayer
    tracks: [!PavroKit::SpeechTrack { target: "@Line", clips: [!PavroKit::SpeechControlClip { start: 1, duration: 3, template: A long enough line to type }] }]
children:
  - { name: Line, components: [!Engine::Label {}, !PavroKit::SpeechBubble { holder: "@", text: "@", hideEasing: Linear }] })");
    player->Play();
    // The clip starts at 1 second, so its line is still hidden.
    app.RunFor(0.5f);
    EXPECT_FALSE(LabelOf("Line"));
    // At 1.6 seconds the clip has run for 0.6, enough for about 10 of the 26 characters.
    app.RunFor(1.1f);
    EXPECT_NEAR(LabelOf("Line")->MaxVisibleCharacters(), 10, 1);
    // At 3.85 seconds, 0.15 are left of a clip that ends at 4. With linear easing the bubble is
    // then half way through shrinking.
    app.RunFor(2.25f);
    EXPECT_NEAR(LabelOf("Line")->Owner()->LocalScale().x, 0.5f, 0.07f);
    app.RunFor(0.3f);
    EXPECT_FALSE(LabelOf("Line"));
}

TEST_F(Story, AnOverHeadLineRunsInRealTimeAndFollowsItsSpeakerInEveryScene) {
    // Game time stands still for the whole test, so anything that moves on does so in real time.
    Time::SetScale(0);
    for (int visit = 0; visit < 2; ++visit) {
        // 20 characters, one of which takes two bytes in UTF-8. Half of them are due after 0.77
        // seconds.
        Conversation::SpeakOverHead(Scenes::Find<SpeakerTransform>(), "Twenty lettérs here.");
        app.RunFor(0.77f);
        const auto bubble = LabelOf("Bubble(Clone)");
        EXPECT_EQ(bubble->MaxVisibleCharacters(), 10);
        // The bubble's position is compared with the head's place on the screen, not in the world.
        const Vec3 head = Engine::Camera::Main()->WorldToScreenPoint(Scenes::FindObject("Hero")->Position());
        EXPECT_NEAR(glm::distance(Vec2(bubble->Owner()->Position()), Vec2(head)), 0, 0.01f);
        app.RunFor(1.7f);
        EXPECT_TRUE(bubble->IsActiveAndEnabled());
        app.RunFor(0.15f);
        EXPECT_FALSE(bubble->IsActiveAndEnabled());

        // The second visit has a new speaker and bubble, and the hero is moved, so a link to the
        // old scene or the old place would show.
        Scenes::Load("Stage");
        app.Step();
        Scenes::FindObject("Hero")->SetPosition({-2, 0, 0});
    }
}

TEST_F(Story, ANewLineOnScreenDropsTheActionOfTheOneBefore) {
    const auto hero = Scenes::Find<SpeakerTransform>()->Identity();
    std::string finished;
    Conversation::SpeakOnScreen(hero, "One", 0, nullptr, 1, [&] { finished += "one"; });
    // Takes over the box while "One" is still on display. The action of "One" is dropped and not
    // run early, so in the end only "two" is noted.
    Conversation::SpeakOnScreen(hero, "Two", 0, nullptr, 1, [&] { finished += "two"; });
    app.RunFor(0.3f);
    // The visible count is that of the whole new line, which has replaced the first in the same
    // box.
    EXPECT_EQ(LabelOf("Box(Clone)")->MaxVisibleCharacters(), 3);
    EXPECT_EQ(LabelOf("Box(Clone)")->Owner()->LocalScale(), Vec3(1));
    app.RunFor(1);
    EXPECT_EQ(finished, "two");
}

TEST_F(Story, ATriggerSpeaksOnceAsWhoeverEnters) {
    const auto trigger = app.Spawn(R"(
position: [5, 0, 0]
components: [!Engine::BoxCollider { isTrigger: true }, !PavroKit::Narrative::SpeechTrigger { speech: Hello, layerMask: Default }])");
    // Lets the trigger settle while the hero is still outside it, so that moving him in counts as
    // entering.
    app.Step(3);
    Scenes::FindObject("Hero")->SetPosition({5, 0, 0});
    app.Step(3);
    // Switching itself off is how the trigger speaks only once. It has no speaker of its own, so
    // the name shown comes from the hero who entered.
    EXPECT_FALSE(trigger->IsActiveSelf());
    EXPECT_EQ(LabelOf("Name")->Text(), "Pip");
}

TEST(StoryServices, DoNothingWhileTheyAreOff) {
    // Has no settings and no hooks, so neither service is enabled. The cinematic call is ignored
    // quietly, while the conversation reports one error.
    TestApp app;
    Cinematics::StartCinematicScene("a");
    EXPECT_FALSE(Cinematics::IsCinematicPlaying());
    Conversation::SpeakOnScreen(nullptr, "Hello");
    EXPECT_EQ(app.TakeErrors("Conversation isn't enabled, please enable it in Pavro Kit window."), 1);
}

}
