/*
 * Starts one presentation service per test from a settings file and small YAML templates, calls
 * its static interface, and reads the outcome from the scene objects by name. The Service helper
 * puts the settings and a shared hidden template in place and hooks the settings loader ahead of
 * the service. Visibility is mostly read from motion controllers, since a hidden element may well
 * still exist as an object.
 */
#include "core/settings/PavroSettings.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "kit/Pointer.h"
#include "presentation/controls/KButton.h"
#include "presentation/layout/SafeAreas.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"
#include "presentation/services/FleetingMessages.h"
#include "presentation/services/GenericPopup.h"
#include "presentation/services/InfoBubble.h"
#include "presentation/services/Tooltip.h"
#include "presentation/services/TouchBlocker.h"
#include "presentation/services/UIAlert.h"
#include "presentation/services/UIHighlighter.h"

namespace PavroKit {
namespace {

using Engine::Scenes;
using Testing::TestApp;

// Takes the files by value so it can add its own two to the test's. The Hidden template is what
// "from: Hidden" refers to in the tests: an object whose motion controller starts out hidden, so
// that IsShown turns true through the service's doing.
TestApp::Options Service(void (*initialize)(), std::string settings, std::map<std::string, std::string> files = {}) {
    files["Pavro Settings/Service.asset.yaml"] = std::move(settings);
    files["Hidden.template.yaml"] =
        "components: [!Engine::Rect {}, !PavroKit::MotionFactory::InOutMotionController { defaultState: Hidden }]";
    return {.files = std::move(files), .hooks = {&PavroSettings::Initialize, initialize}};
}

// The path must name an object that can be found and that has a motion controller, as neither
// lookup is checked.
bool IsShown(std::string_view path) {
    return Scenes::FindObject(path)->GetComponent<MotionFactory::VisibilityMotionController>()->IsVisible();
}

TEST(TouchBlocker, CoversTheScreenUntilTheLastIdIsGone) {
    TestApp app({.hooks = {&TouchBlocker::Initialize}});
    // "intro" blocks twice but one Unblock clears it, so ids are kept as a set and not counted.
    // "cards" then holds the block alone.
    for (const char* id : {"intro", "intro", "cards"})
        TouchBlocker::Block(id);
    TouchBlocker::Unblock("intro");
    // The scene is otherwise empty, so whatever lies under this point is the blocker.
    EXPECT_TRUE(Testing::ObjectAt({5, 5}));
    TouchBlocker::Unblock("cards");
    EXPECT_FALSE(Testing::ObjectAt({5, 5}));
}

TEST(PavroSafeAreas, GroupsFollowTheMarginsAlsoInAResizedWindow) {
    TestApp app(Service(&PavroSafeAreas::Initialize, "!PavroKit::SafeAreaSettings { TopMargin: 0.25 }"));
    Engine::Screen::SetSize(1600, 800);
    app.Step();
    app.Spawn(R"({ components: [!Engine::Canvas {}, !PavroKit::SafeAreasGroup { safeAreaTransforms: ["@Safe"] }],
                   children: [{ name: Safe, components: [!Engine::Rect Stretch] }] })");
    const auto safe = Scenes::FindObject("Safe")->GetComponent<Engine::Rect>();
    // The upper anchor is 1 minus the top margin: 1 - 0.25 = 0.75.
    EXPECT_EQ(safe->AnchorMax(), Vec2(1, 0.75f));
    // The second value raises the lower edge to 0.5 and the third moves the left edge to 0.25. The
    // zeros replace the 0.25 from the settings, which puts the upper corner back at 1. The group
    // follows at once, without a frame in between.
    PavroSafeAreas::UpdateArea(0, 0.5f, 0.25f, 0);
    EXPECT_EQ(safe->AnchorMin(), Vec2(0.25f, 0.5f));
    EXPECT_EQ(safe->AnchorMax(), Vec2(1));
}

TEST(FleetingMessages, StripsRiseAndLeaveWhileGameTimeStands) {
    TestApp app(Service(&FleetingMessages::Initialize, "!PavroKit::FleetingMessagesSettings {}",
                        {{"UI/FleetingMessages_Canvas.template.yaml", R"(
components: [!Engine::Canvas {}]
children:
  - { name: Strip, components: [!Engine::Label {}, !Engine::CanvasGroup {}, !PavroKit::FleetingMessage { messageTXT: "@", canvasGroup: "@" }] }
  - { name: Place, components: [!Engine::Rect {}] })"}}));
    // With game time at a standstill, strips that counted scaled time would neither rise nor
    // leave.
    Time::SetScale(0);
    FleetingMessages::Show("One");
    FleetingMessages::Show("Two");
    const auto strips = Scenes::FindAll<FleetingMessage>();
    // Two messages make two strips; the template's own Strip is not among them.
    ASSERT_EQ(strips.size(), 2u);
    // A strip starts 96 below its place and has risen to 480 a second later, still fully opaque.
    EXPECT_NEAR(strips[0]->Owner()->Position().y, 480 - 96, 0.01f);

    app.RunFor(1);
    EXPECT_NEAR(strips[0]->Owner()->Position().y, 480, 0.01f);
    EXPECT_EQ(strips[0]->CanvasGroup()->Alpha(), 1);
    app.RunFor(1.8f);
    // By now 1 + 1.8 = 2.8 seconds have passed and both strips are gone.
    EXPECT_FALSE(Scenes::Find<FleetingMessage>());
}

TEST(GenericPopup, ReplacesItsCallbacksAndIsRebuiltForEachScene) {
    TestApp app(Service(&GenericPopup::Initialize,
                        "!PavroKit::GenericPopupSettings { Enabled: true, BasicPopups: [Popup] }",
                        {{"Next.scene.yaml", "children: []"}, {"Popup.template.yaml", R"(
components: [!Engine::Canvas {}, !Engine::Label {}, !PavroKit::GenericPopupObject { popupUIEG: "@Group", titleTXT: "@",
  infoTXT: "@", confirmBtn: "@Confirm", confirmBtnTXT: "@", cancelBtn: "@Cancel", cancelBtnTXT: "@" }]
children:
  - { name: Group, components: [!PavroKit::KUI::UIElementsGroup {}] }
  - { name: Confirm, components: [!PavroKit::KButton {}] }
  - { name: Cancel, components: [!PavroKit::KButton {}] })"}}));
    std::string calls;
    GenericPopup::ShowBasic("", "", "", "", [&] { calls += "first"; });
    // Without a cancel callback the popup has one button. The call below passes an empty function,
    // which is enough to bring Cancel back.
    EXPECT_FALSE(Scenes::FindObject("Cancel"));
    GenericPopup::ShowBasic("", "", "", "", [&] { calls += "second"; }, [] {});
    EXPECT_TRUE(Scenes::FindObject("Cancel"));
    Scenes::FindObject("Confirm")->GetComponent<KButton>()->Press();
    // The second call replaces the callback of the first; had it been added instead, this would
    // read "firstsecond".
    EXPECT_EQ(calls, "second");

    Scenes::Load("Next");
    app.Step(2);
    // BasicPopups has a single entry, so index 1 names no popup and nothing is shown. The call
    // after it takes the default index and builds the popup in the new scene.
    GenericPopup::ShowBasic("", "", "", "", nullptr, nullptr, 1);
    EXPECT_FALSE(Scenes::Find<GenericPopupObject>());
    GenericPopup::ShowBasic("", "", "", "");
    EXPECT_TRUE(Scenes::Find<GenericPopupObject>());
}

TEST(InfoBubble, StaysOnTheScreenPointsAtItsTargetAndHidesOnAPress) {
    TestApp app(Service(&InfoBubbleHandler::Initialize,
                        "!PavroKit::InfoBubbleSettings { Enabled: true, BubblesCanvas: Canvas, Bubbles: [Bubble] }",
                        {{"Canvas.template.yaml", "components: [!Engine::Canvas {}]"}, {"Bubble.template.yaml", R"(
from: Hidden
components: [!Engine::Label {}, !PavroKit::MotionFactory::InOutMotionController {
    inMotions: &pop [!PavroKit::MotionFactory::VisibilityScaleMotion { references: "@", hiddenState: 0 }], outMotions: *pop },
  !PavroKit::InfoBubble { motionController: "@", infoTXT: "@", mainRT: "@", arrows: [{ side: Left, rt: "@Arrow" }] }]
children: [{ name: Arrow, components: [!Engine::Rect { size: 10 }] }])"}}));
    app.Spawn(
        "{ from: Canvas, children: [{ name: Entry, components: [!Engine::Rect { anchor: BottomLeft, size: 40 }] }] }");
    InfoBubbleHandler::Show(Scenes::FindObject("Entry")->GetComponent<Engine::Rect>(), Side::Right, "Speed");
    app.Step(3);
    EXPECT_TRUE(IsShown("Bubble(Clone)"));
    EXPECT_EQ(Scenes::FindObject("Bubble(Clone)")->Position(), Vec3(100, 70, 0));
    // The entry covers 0 to 40 on both axes, so the arrow sits at its right edge and at half its
    // height, (40, 20). The bubble was pushed up to y = 70 to stay on the screen, and the arrow
    // did not move along with it.
    EXPECT_EQ(Scenes::FindObject("Arrow")->Position(), Vec3(40, 20, 0));
    // The press lands well away from the entry and still hides the bubble.
    Testing::Tap(app, {400, 400});
    EXPECT_FALSE(IsShown("Bubble(Clone)"));
}

TEST(Tooltip, IsReachedByItsIdAndHiddenByItsDisplayId) {
    TestApp app({.files = {{"Id.asset.yaml", "!PavroKit::ScriptableString { defaultValue: Shop }"}}});
    const auto tooltip = app.Spawn<TooltipObject>(R"(
components: [!Engine::Label {}, !PavroKit::TooltipObject { panel: "@Panel", titleTXT: "@", bodyTXT: "@", fixedId: Id }]
children: [{ name: Panel, active: false }])");
    // Two different ids are at work: the tooltip's own id chooses which one to show, and the
    // returned id stands for this one showing and is what Hide takes.
    const int shown = Tooltip::Show("", "", tooltip->ID());
    EXPECT_TRUE(Scenes::FindObject("Panel"));
    EXPECT_TRUE(Tooltip::Hide(shown));
    // A display id is used up by the first Hide, so a late or repeated call reports false and
    // changes nothing.
    EXPECT_FALSE(Tooltip::Hide(shown));
    EXPECT_FALSE(Scenes::FindObject("Panel"));
    tooltip->SetEnabled(false);
    // A disabled tooltip can no longer be reached by its id, and -1 says that nothing was shown.
    EXPECT_EQ(Tooltip::Show("", "", tooltip->ID()), -1);
}

// A minimal alert source. Its current state is fixed at New, so a later change reaches the alert
// through the event's argument alone.
class NewsSource final : public Component, public IUIAlertContainer {
    ENGINE_TYPE(NewsSource, Component);

public:
    UIAlertState CurrentAlertState() const override { return UIAlertState::New; }
    Event<UIAlertState>& OnAlertStateChange() override { return changed; }

private:
    Event<UIAlertState> changed;
};

ENGINE_DESCRIBE(NewsSource) {}

TEST(UIAlert, SurvivesAnUnrecognizedSourceAndFollowsARealOne) {
    TestApp app(Service(&UIAlertsManager::Initialize, "!PavroKit::UIAlertsManagerSettings {}"));
    const auto alert = app.Spawn<UIAlert>(R"({ name: Dot, from: Hidden, components: [!Engine::Image {},
        !PavroKit::UIAlert { uiAlertContainer: "@", alertImage: "@", alertMotionController: "@" }] })");
    alert->SetEnabled(false);
    alert->SetEnabled(true);
    // The "@" container is the dot's own object, which has no alert source. It is reported once,
    // although the alert has been enabled twice.
    EXPECT_EQ(app.TakeErrors("Unrecognized alert container"), 1);

    const auto source = SceneObject::Create("Shop")->AddComponent<NewsSource>();
    alert->SetAlertContainer(source->Owner());
    // The alert reads the current state as the container is set; no event has been raised yet.
    EXPECT_TRUE(IsShown("Dot"));
    source->OnAlertStateChange().Raise(UIAlertState::None);
    EXPECT_FALSE(IsShown("Dot"));
}

TEST(UIHighlighter, RaisesAndRestoresItsTargetsAndMirrorsThePointer) {
    TestApp app(Service(&UIHighlighter::Initialize,
                        "!PavroKit::UIHighlighterSettings { enabled: true, highlightBG: Shade }",
                        {{"Shade.template.yaml", R"(
components: [!Engine::Canvas {}]
children:
  - { name: HighlighterBG, from: Hidden }
  - { name: Pointer, components: [!Engine::Rect {}], children: [{ name: Hand, from: Hidden }] })"}}));
    const auto screen = app.Spawn(R"({ components: [!Engine::Canvas { sortingOrder: 5 }],
        children: [{ components: [!Engine::Rect { x: 220, y: -430 }] }] })");
    const auto button = screen->Child(0);
    // The screen is highlighted twice on purpose. If the second call stored the raised order as
    // the original one, removing the highlight could not bring back the 5.
    for (const auto& target : {screen, screen, button})
        UIHighlighter::Highlight(target);
    EXPECT_EQ(button->GetComponent<Engine::Canvas>()->SortingOrder(), 30000);

    UIHighlighter::PointAt(button->GetComponent<Engine::Rect>());
    EXPECT_TRUE(IsShown("Hand"));
    // The button lies to the right and far down, so the hand is mirrored on both axes.
    EXPECT_EQ(Scenes::FindObject("Pointer")->LocalScale(), Vec3(-1, -1, 1));
    EXPECT_EQ(Scenes::FindObject("Pointer")->Position(), Vec3(465, 100, 0));

    UIHighlighter::RemoveHighlight(screen);
    EXPECT_EQ(screen->GetComponent<Engine::Canvas>()->SortingOrder(), 5);
    // The button is still highlighted, so the shade stays until the last target is released.
    EXPECT_TRUE(IsShown("HighlighterBG"));
    UIHighlighter::RemoveAllHighlightedObjects();
    // The button had no canvas before it was highlighted, so the one it was given is taken away
    // again, while the screen keeps its own.
    EXPECT_FALSE(button->GetComponent<Engine::Canvas>());
    EXPECT_FALSE(IsShown("HighlighterBG"));
}

}
}
