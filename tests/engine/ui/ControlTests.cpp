/*
 * Drives buttons, toggles, sliders and scroll views with the input a player would give, then
 * checks their state, their callbacks and where their rectangles end up. The Controls fixture
 * builds one canvas with a control of each kind; the BackKey test builds its own two screens.
 * Input goes into InputFeed and takes effect when the app steps a frame, which the pointer helpers
 * do themselves. Positions given to those helpers are screen pixels, while sizes and anchored
 * positions are canvas units.
 */
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "kit/AllocationCounter.h"
#include "kit/Pointer.h"

namespace Engine {
namespace {

using namespace Testing;

class Controls : public testing::Test {
protected:
    Controls() {
        // The members below are initialized by now, so the button exists. This handler comes
        // first; those that tests add run after it.
        button->onClick.Add([this] { ++clicks; });
    }

    void PressEnter() {
        InputFeed::PressKey(Key::Enter);
        // Both events are fed before a frame runs, so a press shorter than a frame must count too.
        InputFeed::ReleaseKey(Key::Enter);
        app.Step(2);
    }

    // Members are initialized in this order, and each needs the earlier ones: the app spawns the
    // canvas, and the canvas is searched for its controls.
    TestApp app;
    // The canvas's units are half a pixel each.
    const Ref<SceneObject> canvas = app.Spawn(R"(
        components: [!Engine::Canvas {}, !Engine::CanvasScaler {}, !Engine::Raycaster {}, !Engine::CanvasGroup {}]
        children:
          - components: [!Engine::Rect { anchor: TopLeft }, !Engine::Image {}, !Engine::Toggle {}]
          - components:
              - !Engine::Rect { anchor: BottomLeft, size: [400, 40] }
              - !Engine::Image {}
              - !Engine::Slider { maxValue: 20, wholeNumbers: true, fill: "@Fill", handle: "@Handle" }
            children:
              - { name: Fill, components: [!Engine::Rect Stretch ] }
              - { name: Handle, components: [!Engine::Rect { size: 40 }, !Engine::Image {}] }
          - components: [!Engine::Rect { size: 400 }, !Engine::Image {}, !Engine::RectMask {}, !Engine::ScrollView { content: "@List" }]
            children:
              - name: List
                components: [!Engine::Rect { anchor: StretchTop, height: 2400 }]
                children:
                  - name: Buy
                    components: [!Engine::Rect { anchor: StretchTop, height: 300 }, !Engine::Button {}]
                    children: [{ components: [!Engine::Image {}] }])");
    const Ref<Button> button = canvas->GetComponentInChildren<Button>();
    const Ref<Slider> slider = canvas->GetComponentInChildren<Slider>();
    const Ref<ScrollView> scroll = canvas->GetComponentInChildren<ScrollView>();
    int clicks = 0;
};

TEST_F(Controls, AButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    // Controls must keep working while the game's time stands still.
    Time::SetScale(0);
    MovePointer(app, button);
    EXPECT_TRUE(EventSystem::IsPointerOverUi());
    EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
    Press(app, button);
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    Release(app);
    EXPECT_EQ(clicks, 1);

    // With scrolling on, the list would take over the drag. The two drags then test the button
    // alone: pressed on it but released outside, and the reverse. Neither clicks, so the count
    // stays at 1.
    scroll->SetEnabled(false);
    Drag(app, button, {500, 500});
    EXPECT_FALSE(EventSystem::IsPointerOverUi());
    EXPECT_EQ(button->CurrentState(), SelectionState::Selected);
    Drag(app, {500, 500}, button);

    canvas->GetComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
    Tap(app, button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, EnterPressesTheSelectionOnlyWhileItIsWithinReach) {
    // The tap gives the first click and selects the button, which lets Enter give the second.
    // Without its Raycaster the canvas is out of the pointer's reach, and Enter then does nothing
    // although the button was selected.
    TapWhenReady(app, "Buy");
    PressEnter();
    EXPECT_EQ(clicks, 2);
    canvas->GetComponent<Raycaster>()->SetEnabled(false);
    PressEnter();
    EXPECT_EQ(clicks, 2);
}

TEST(BackKey, EscapePressesTheWayBackOfTheFrontmostCanvasThatThePointerCanReach) {
    TestApp app;
    std::map<std::string, int> clicks;
    const auto screen = [&](std::string name, int order, float x) {
        // Doubled braces come out of fmt::format as single ones; the two plain pairs take the
        // order and x. The buttons stand 200 to either side of the middle, so neither covers the
        // other.
        const Ref<SceneObject> canvas = app.Spawn(fmt::format(R"(
            components: [!Engine::Canvas {{ sortingOrder: {} }}, !Engine::Raycaster {{}}]
            children:
              - {{ name: Shade, active: false, components: [!Engine::Image {{}}] }}
              - {{ name: Way Back, components: [!Engine::Rect {{ size: 100, x: {} }}, !Engine::Image {{}}, !Engine::Button {{}}, !Engine::BackKey {{}}] }})",
                                                              order, x));
        // The name is captured by value because the handler outlives this call.
        canvas->GetComponentInChildren<Button>()->onClick.Add([&clicks, name] { ++clicks[name]; });
        return canvas;
    };
    const Ref<SceneObject> back = screen("back", 5, -200);
    const Ref<SceneObject> front = screen("front", 10, 200);
    const auto escape = [&] {
        InputFeed::PressKey(Key::Escape);
        InputFeed::ReleaseKey(Key::Escape);
        app.Step(2);
        // Hands over the counts and empties the map, so each call reports its own key press alone.
        return std::exchange(clicks, {});
    };

    EXPECT_EQ(escape(), (std::map<std::string, int>{{"front", 1}}));
    front->SetActive(false);
    EXPECT_EQ(escape(), (std::map<std::string, int>{{"back", 1}}));
    // The front screen's shade lies over the back one's button.
    front->SetActive(true);
    // The shade fills the front screen but lies beneath that screen's own button, which comes
    // later among the children. So the front button stays reachable and the back one doesn't.
    front->FindChild("Shade")->SetActive(true);
    EXPECT_EQ(escape(), (std::map<std::string, int>{{"front", 1}}));
    // Disabling the front key doesn't pass Escape on to the back, whose button is still covered.
    // That takes the next step, which stops the front canvas from catching the pointer.
    front->GetComponentInChildren<BackKey>()->SetEnabled(false);
    EXPECT_EQ(escape(), (std::map<std::string, int>{}));
    front->GetComponent<Raycaster>()->SetEnabled(false);
    EXPECT_EQ(escape(), (std::map<std::string, int>{{"back", 1}}));
}

TEST_F(Controls, EachFingerClicksOnceAndMayDestroyWhatItHits) {
    const auto toggle = canvas->GetComponentInChildren<Toggle>();
    // Both fingers go down in the same frame, and lifting one must not disturb the other's press.
    InputFeed::PlaceFinger(3, Spot(button).point);
    InputFeed::PlaceFinger(4, Spot(toggle).point);
    app.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUi(4));
    InputFeed::LiftFinger(4);
    app.Step();
    EXPECT_TRUE(toggle->IsOn());

    // This runs after the counting handler, in the middle of the click, and destroys the button
    // being clicked. The further frames show that the click isn't repeated.
    button->onClick.Add([this] { Destroy(canvas); });
    InputFeed::LiftFinger(3);
    app.Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ASliderFollowsThePointerAndReportsRealChanges) {
    std::vector<float> reported;
    slider->onValueChanged.Add([&](float value) { reported.push_back(value); });
    // The slider is 400 units or 200 pixels wide, so pixel 50 is a quarter: 100 units of fill and
    // a value of 5 out of 20.
    Tap(app, {50, 10});
    EXPECT_EQ(slider->FillRect()->Width(), 100);
    // The press lands on the handle, 5 pixels right of its middle, and keeps that distance: pixel
    // 105 counts as 100, which is 10. The height of 300 shows that the pointer may leave the
    // slider during a drag.
    Drag(app, {55, 10}, {105, 300}, 1);
    // Ten is the current value, 99 is clamped to 20, 21 clamps to the same 20, and NaN is ignored.
    // So the loop adds one report.
    for (const float value : {10.f, 99.f, 21.f, std::nanf("")})
        slider->SetValue(value);
    slider->SetInteractable(false);
    Tap(app, {50, 10});
    EXPECT_EQ(reported, std::vector({5.f, 10.f, 20.f}));
}

TEST_F(Controls, DraggingAListCancelsTheClickAndCoasts) {
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1);
    Drag(app, button, Spot(button).point + Vec2(20, 50));
    EXPECT_EQ(clicks, 0);
    const float released = scroll->Content()->AnchoredPosition().y;
    // The pointer rises 50 pixels, or 100 units. The tolerance leaves room for what the drag loses
    // at its start.
    EXPECT_NEAR(released, 100, 12);
    app.RunFor(5);
    EXPECT_GT(scroll->Content()->AnchoredPosition().y, released + 100);
    // The 20 pixels sideways leave no trace, as the list is just as wide as its view.
    EXPECT_EQ(scroll->Content()->AnchoredPosition().x, 0);
    // Coasting must come to a full stop, not creep on with ever smaller speeds.
    EXPECT_EQ(scroll->Velocity(), Vec2());
}

TEST_F(Controls, AListSpringsBackExactlyAndTheWheelStopsAtTheEnd) {
    Vec2 reported;
    scroll->onValueChanged.Add([&](Vec2 position) { reported = position; });
    Drag(app, button, {270, 100});
    // A normalized position of 1 is the top of the list, so a greater value means that it was
    // pulled beyond its end.
    EXPECT_GT(reported.y, 1);
    app.RunFor(2);
    EXPECT_EQ(reported.y, 1);

    TurnWheel(app, scroll, -5);
    // The list of 2400 units moves 2000 within its view of 400. Five notches make 0.3 of that, or
    // 600 units, and fifty would pass the end, where the wheel stops without any overshoot.
    EXPECT_FLOAT_EQ(reported.y, 0.7f);
    TurnWheel(app, scroll, -50);
    EXPECT_EQ(reported.y, 0);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(scroll->Content()->AnchoredPosition(), Vec2(0, 1000));
}

TEST_F(Controls, AFrameOfDraggingLayoutAndDrawingAllocatesNothing) {
    scroll->Content()->Owner()->AddComponent<VerticalLayout>();
    DrawList list;
    const auto frame = [&](float y) {
        MovePointer(app, {270, y});
        // A new height in each frame makes the layout work again; with an unchanged size there
        // might be nothing to measure.
        button->GetRect()->SetSize(Axis::Vertical, y);
        Drawable::CollectScreen(list);
    };
    Press(app, scroll);
    // Two frames first let buffers reach their size. The counter starts after them and so sees
    // just the steady state.
    frame(500);
    frame(520);
    const AllocationCounter allocations;
    frame(540);
    EXPECT_EQ(allocations.Count(), 0u);
}

}
}
