/*
 * Exercises how single UI elements, frame animations and element containers show and hide: where
 * they move, how long they take, and which events they raise in which order. Elements are spawned
 * at the centre of a 400 by 800 screen, so their hidden places can be worked out by hand. Record
 * turns the four visibility events into words in a string, which makes missing, repeated or late
 * events visible in one comparison. The container tests run once for each of four container kinds.
 */
#include "engine/device/Screen.h"
#include "engine/ui/Image.h"
#include "kit/TestApp.h"
#include "presentation/kui/UIElementsGroup.h"

using namespace PavroKit;
using namespace PavroKit::KUI;
using Testing::TestApp;

namespace {

/// A 100 by 100 image in the middle of a 400 by 800 screen.
Ref<UIElement> SpawnElement(TestApp& app, std::string_view fields, std::string_view others = "") {
    // The size comes before the spawn because the expected places, including the centre at (200,
    // 400), are derived from it.
    Engine::Screen::SetSize(400, 800);
    const auto element = app.Spawn<UIElement>(fmt::format(R"(
components: [!Engine::Canvas {{}}]
children:
  - components: [!Engine::Rect {{}}, !Engine::Image {{}}, !PavroKit::KUI::UIElement {{ Visible: true, {} }}, {}]
)",
                                                          fields, others));
    app.Step();
    return element;
}

// The listeners hold a reference to story, so the string has to be alive whenever the source
// raises an event.
void Record(KUIElementBase& source, std::string& story) {
    source.OnShow.Add([&story] { story += "show "; });
    source.OnShowComplete.Add([&story] { story += "shown "; });
    source.OnHide.Add([&story] { story += "hide "; });
    source.OnHideComplete.Add([&story] { story += "hidden "; });
}

Vec2 PlaceOf(const Ref<UIElement>& element) {
    return element->Owner()->Position();
}

}

TEST(UIElement, HidesPastItsSideAndComesBack) {
    // A side hides the element by half its size plus a gap beyond the edge: Top gives 800 + 50 +
    // 25 = 875, and with EdgeGap 0 the corner gives 0 - 50. Custom places are fractions of the
    // screen: 0.25 * 400 = 100 and 1 * 800 = 800.
    const std::pair<const char*, Vec2> cases[] = {
        {"HidingPosition: Top", {200, 875}},
        {"HidingPosition: Right", {475, 400}},
        {"HidingPosition: BotLeftCorner, EdgeGap: 0", {-50, -50}},
        {"HidingPosition: Custom, MovementSection: { WantedVectorValue: [0.25, 1, 0] }", {100, 800}},
    };
    for (const auto& [fields, hidden] : cases) {
        TestApp app;
        const auto element = SpawnElement(app, fields);
        element->ChangeVisibility(false);
        app.RunFor(0.6f);
        EXPECT_EQ(PlaceOf(element), hidden) << fields;
        element->ChangeVisibility(true);
        app.RunFor(0.6f);
        EXPECT_EQ(PlaceOf(element), Vec2(200, 400)) << fields;
    }
}

TEST(UIElement, TurnsTheWayItIsTold) {
    // A turn to 450 ends at the same angle as one to 90. Anticlockwise, halfway is 90 / 2 = 45.
    // The other way round covers 270 degrees, so halfway is -135, which reads as 225.
    for (const auto& [direction, halfway] : {std::pair{"ClockWise", 225.f}, {"AntiClockWise", 45.f}}) {
        TestApp app;
        const auto element = SpawnElement(
            app, fmt::format("HidingDuration: 2, HidingDirection: {}, RotationSection: {{ UseSection: true, "
                             "HideType: Linear, WantedVectorValue: [0, 0, 450] }}",
                             direction));
        element->ChangeVisibility(false);
        app.RunFor(1);
        EXPECT_NEAR(element->Owner()->EulerAngles().z, halfway, 5) << direction;
    }
}

TEST(UIElement, DeactivatesAfterItsLongestSectionAndAnImmediateChangeStopsEverything) {
    TestApp app;
    const auto element = SpawnElement(app, "DeactivateWhileInvisible: true, HideAfter: 0.2, "
                                           "SliceSection: { UseSection: true, HideAfter: 0.4, HidingDuration: 0.6 }");
    std::string story;
    Record(*element, story);
    // The total is that of the longest section and not a sum: the slice waits 0.4 seconds and runs
    // for 0.6.
    EXPECT_FLOAT_EQ(element->GetAllHidingTime(), 1);

    element->ChangeVisibility(false);
    app.RunFor(0.9f);
    // The element's own hide is over by now, but hidden has to wait for the slice section, which
    // ends at 1 second.
    EXPECT_EQ(story, "hide ");
    app.RunFor(0.2f);
    EXPECT_EQ(story, "hide hidden ");
    EXPECT_FALSE(element->Owner()->IsActiveSelf());

    element->ChangeVisibility(true);
    app.RunFor(0.2f);
    // The jump interrupts a show that is 0.2 seconds old. Called this way it adds no events, and
    // the second that follows proves that the interrupted show does not raise a late shown. The
    // fill still ends up complete.
    element->ChangeVisibilityImmediate(true, true);
    app.RunFor(1);
    EXPECT_EQ(story, "hide hidden show ");
    EXPECT_EQ(element->Fill(), 1);
}

TEST(UIElement, SimpleActivationRaisesEachEventOnce) {
    TestApp app;
    const auto element = SpawnElement(app, "UseSimpleActivation: true");
    std::string story;
    Record(*element, story);
    // No frame runs between the two calls, so each must raise both of its events before it
    // returns. The second of running time afterwards catches completions raised again.
    element->ChangeVisibility(false);
    element->ChangeVisibility(true);
    app.RunFor(1);
    EXPECT_EQ(story, "hide hidden show shown ");
}

TEST(UIAnimation, LoopsItsFramesToTheirOwnCustomPlacesUntilTheElementHides) {
    TestApp app;
    const auto element =
        SpawnElement(app, "HidingPosition: Custom, MovementSection: { WantedVectorValue: [0.5, 0, 0] }",
                     "!PavroKit::KUI::UIAnimation { Loop: true, AnimationFrames: [{ Duration: 0.5, "
                     "MovementHidingPosition: Custom, MovementSection: { WantedVectorValue: [1, 1, 0], Duration: 0 } },"
                     "{ Duration: 0.5, StartMovement: true, MovementSection: { Duration: 0 } }] }");
    element->ChangeVisibilityImmediate(true);
    // Frames last 0.5 seconds and their movements take no time, so the samples at 0.45, 0.9 and
    // 1.35 seconds fall into the first frame, the second, and the first again after the loop. The
    // first frame goes to its own place, (1, 1) of the screen; the second returns to the start.
    for (const Vec2& expected : {Vec2(400, 800), Vec2(200, 400), Vec2(400, 800)}) {
        app.RunFor(0.45f);
        EXPECT_EQ(PlaceOf(element), expected);
    }
    element->ChangeVisibilityImmediate(false);
    app.RunFor(2);
    // The element's own custom place, (0.5, 0) of the screen, wins; a loop that kept running would
    // have moved it away within these 2 seconds.
    EXPECT_EQ(PlaceOf(element), Vec2(200, 0));
}

// The parameter is the type name of a container, pasted into the scene text, so all kinds have to
// keep the same rules.
class Containers : public testing::TestWithParam<const char*> {
protected:
    // The null entry in AnimatedElements checks that containers skip empty slots. Recording starts
    // after the first show, so story is still empty when a test takes over.
    Ref<ElementsContainer> SpawnShown() {
        const auto container = app.Spawn<ElementsContainer>(fmt::format(R"(
components: [!Engine::Canvas {{}}]
children:
  - components: [!PavroKit::KUI::UIElement {{}}, !PavroKit::KUI::{} {{ AnimatedElements: ["@", ~] }}]
)",
                                                                        GetParam()));
        container->ChangeVisibilityImmediate(true);
        app.Step();
        Record(*container, story);
        return container;
    }

    // Declared before app and so destroyed after it: a listener raised while the app shuts down
    // still finds the string.
    std::string story;
    TestApp app;
};

TEST_P(Containers, CompleteAHideOnceByDeactivating) {
    const auto container = SpawnShown();
    container->ChangeVisibility(false);
    container->ChangeVisibility(false);
    app.RunFor(0.4f);
    EXPECT_TRUE(container->Owner()->IsActiveSelf());
    app.RunFor(0.2f);
    EXPECT_FALSE(container->Owner()->IsActiveSelf());
    // Each request raises its own hide, but the two share a single completion, which comes between
    // 0.4 and 0.6 seconds.
    EXPECT_EQ(story, "hide hide hidden ");
}

TEST_P(Containers, AnImmediateShowCancelsAPendingHide) {
    // Both settings matter: with deactivation a leftover hide would switch the object off, and
    // without it a late hidden would show up in story.
    for (const bool deactivates : {true, false}) {
        const auto container = SpawnShown();
        container->DeactivateWhileInvisible = deactivates;
        // Containers from earlier rounds stay in the app and write to the same string.
        story.clear();
        container->ChangeVisibility(false);
        app.RunFor(0.2f);
        container->ChangeVisibilityImmediate(true);
        app.RunFor(1);
        EXPECT_TRUE(container->Owner()->IsActiveSelf());
        EXPECT_EQ(story, "hide show shown ");
    }
}

TEST_P(Containers, AnImmediateHideCancelsAPendingShow) {
    const auto container = SpawnShown();
    // The object stays active, so a show that was not cancelled could still complete in the next
    // second and add a shown.
    container->DeactivateWhileInvisible = false;
    container->ChangeVisibility(true);
    container->ChangeVisibilityImmediate(false);
    app.RunFor(1);
    EXPECT_EQ(story, "show hide hidden ");
}

TEST_P(Containers, StayUpWhenShownAgainAsTheirHideCompletes) {
    const auto container = SpawnShown();
    // Added after Record's listeners, which is why hidden is written before show. The container
    // must not deactivate itself once this listener has asked for it to be shown again.
    container->OnHideComplete.Add([container] { container->ChangeVisibility(true); });
    container->ChangeVisibility(false);
    // Long enough for the hide and the show that follows it to finish one after the other.
    app.RunFor(1.2f);
    EXPECT_TRUE(container->Owner()->IsActiveSelf());
    EXPECT_EQ(story, "hide hidden show shown ");
}

INSTANTIATE_TEST_SUITE_P(AllKinds, Containers, testing::Values("UIElementsGroup", "Menu", "SideMenu", "Popup"));
