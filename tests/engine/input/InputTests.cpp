/*
 * Feeds raw pointer, key and finger events through InputFeed and reads back what the game sees,
 * both from Input and from the actions of a PlayerInput. Events wait until app.Step starts a
 * frame, so each check depends on how many steps came before it. VirtualControls stands beside the
 * feed as a second source, which on-screen controls write to.
 */
#include "engine/input/Input.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "kit/TestApp.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using testing::ElementsAre;
using Testing::TestApp;

// A press and its release within one frame are spread over two, so a game that polls once a frame
// cannot miss the click. The first frame reports the place of the press, {10, 20}, not the later
// move to {30, 20}; the release follows with its own place.
TEST(Input, AQuickClickIsHeldForAFrameWhereItHappened) {
    TestApp app;
    InputFeed::MovePointer({1, 1});
    InputFeed::PressPointer({10, 20});
    InputFeed::MovePointer({30, 20});
    InputFeed::ReleasePointer({40, 20});
    // Nothing that was fed is visible before the next step.
    EXPECT_FALSE(Input::IsPointerHeld());

    app.Step();
    EXPECT_TRUE(Input::WasPointerPressed() && Input::IsPointerHeld() && !Input::WasPointerReleased());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
    app.Step();
    EXPECT_TRUE(Input::WasPointerReleased() && !Input::IsPointerHeld() && !Input::WasPointerPressed());
    EXPECT_EQ(Input::PointerPosition(), Vec2(40, 20));
    app.Step();
    EXPECT_FALSE(Input::WasPointerReleased());
}

TEST(Input, KeysDoNotRepeatAndAreLetGoWithTheFocus) {
    TestApp app;
    // A value outside the enum must be ignored just as Key::None is, rather than used as an index.
    const Key unknown = static_cast<Key>(-7); // NOLINT(clang-analyzer-optin.core.EnumCastOutOfRange): no such key
    for (const Key key : {Key::Space, Key::LeftShift, Key::None, unknown})
        InputFeed::PressKey(key);
    app.Step();
    EXPECT_TRUE(Input::WasKeyPressed(Key::Space) && Input::IsKeyHeld(Key::LeftShift));
    EXPECT_FALSE(Input::IsKeyHeld(Key::None) || Input::IsKeyHeld(unknown));

    // A second press without a release stands for key repeat: the key stays held but does not
    // count as pressed again.
    InputFeed::PressKey(Key::Space);
    app.Step();
    EXPECT_TRUE(Input::IsKeyHeld(Key::Space) && !Input::WasKeyPressed(Key::Space));

    InputFeed::ReleaseAll();
    app.Step();
    EXPECT_TRUE(Input::WasKeyReleased(Key::Space) && !Input::IsKeyHeld(Key::LeftShift));
}

TEST(Input, OnlyTheFirstFingerIsThePointer) {
    using enum Touch::Phase;
    TestApp app;
    // Every call moves on by one frame, so the order and number of calls are part of the test.
    const auto phases = [&] {
        app.Step();
        std::vector<Touch::Phase> all;
        std::ranges::transform(Input::Touches(), std::back_inserter(all), &Touch::phase);
        return all;
    };

    InputFeed::PlaceFinger(7, {1, 1});
    InputFeed::PlaceFinger(8, {50, 50});
    EXPECT_THAT(phases(), ElementsAre(Began, Began));
    InputFeed::PlaceFinger(8, {60, 60});
    EXPECT_THAT(phases(), ElementsAre(Stationary, Moved));
    // Finger 8 moved, but the pointer stays with finger 7, which was placed first.
    EXPECT_EQ(Input::PointerPosition(), Vec2(1, 1));
    InputFeed::LiftFinger(7);
    // A lifted finger is listed for one more frame as Ended and is gone in the next.
    EXPECT_THAT(phases(), ElementsAre(Ended, Stationary));
    EXPECT_TRUE(Input::WasPointerReleased());
    EXPECT_THAT(phases(), ElementsAre(Stationary));
}

TEST(PlayerInput, AnActionFollowsItsFurthestBindingAndReportsEveryChange) {
    TestApp app;
    const auto input = app.Spawn<PlayerInput>(R"(
components:
  - !Engine::PlayerInput
    actions:
      - { name: Move, bindings: [{ control: Stick }, { left: A, right: D, down: S, up: UpArrow }] }
)");
    EXPECT_EQ(input->FindAction("Jump"), nullptr);
    InputAction& move = *input->FindAction("Move");
    std::vector<std::string> heard;
    // One listener on all three events keeps a single log, so the order between the events is
    // tested too.
    for (auto* event : {&move.OnStarted, &move.OnPerformed, &move.OnCanceled}) {
        event->Add([&](const InputAction::Context& context) {
            heard.push_back(fmt::format("{} {:.1f} {:.1f}", EnumName(context.phase), context.value.x, context.value.y));
        });
    }
    // Two frames are run so that a change reported again in the second frame would show up as an
    // extra entry. The exchange empties the log for the next check.
    const auto next = [&] {
        app.Step(2);
        return std::exchange(heard, {});
    };

    VirtualControls::Set("Stick", {0.5f, 0});
    EXPECT_THAT(next(), ElementsAre("Started 0.5 0.0", "Performed 0.5 0.0"));
    InputFeed::PressKey(Key::A);
    InputFeed::PressKey(Key::UpArrow);
    // Left and up together give (-1, 1), shortened to length 1, which is about (-0.7, 0.7). That
    // is further out than the stick's 0.5, so the keys win. Both presses fall into one frame and
    // make one report.
    EXPECT_THAT(next(), ElementsAre("Performed -0.7 0.7"));
    input->SetEnabled(false);
    // Disabling counts as letting go: the value returns to zero and the action is cancelled,
    // although the keys are still down. Enabling finds them held and starts the action afresh.
    EXPECT_THAT(next(), ElementsAre("Performed 0.0 0.0", "Canceled 0.0 0.0"));
    input->SetEnabled(true);
    EXPECT_THAT(next(), ElementsAre("Started -0.7 0.7", "Performed -0.7 0.7"));
    InputFeed::ReleaseAll();
    VirtualControls::Set("Stick", {});
    EXPECT_THAT(next(), ElementsAre("Performed 0.0 0.0", "Canceled 0.0 0.0"));
}

TEST(PlayerInput, KeysReachTheActionsOnlyWhileNothingThatTakesTouchesCoversTheScreen) {
    TestApp app;
    InputAction& move = *app.Spawn<PlayerInput>(R"(
components:
  - !Engine::PlayerInput { actions: [{ name: Move, bindings: [{ control: Stick }, { key: Space }] }] }
)")
                             ->FindAction("Move");
    // Shade fills the mask and is what blocks the keys. Corner stays active in all the cases,
    // including those where the key must get through, so an image over part of the screen does not
    // block.
    const Ref<SceneObject> canvas = app.Spawn(R"(
        components: [!Engine::Canvas {}, !Engine::Raycaster {}]
        children:
          - name: Mask
            components: [!Engine::RectMask {}]
            children: [{ name: Shade, components: [!Engine::Image {}] }]
          - { name: Corner, components: [!Engine::Rect { anchor: TopLeft }, !Engine::Image {}] })");
    const Ref<SceneObject> shade = canvas->FindDescendant("Shade");
    const Ref<RectMask> mask = canvas->FindChild("Mask")->GetComponent<RectMask>();
    // Pressed once and held through all the cases, so a case changes what covers the screen and
    // not the key.
    InputFeed::PressKey(Key::Space);

    struct Case {
        std::string_view name;
        bool reaches;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing over the screen", true, [&] { shade->SetActive(false); }},
        {"a shade", false, [] {}},
        {"a shade that lets the pointer through", true,
         [&] { shade->GetComponent<Graphic>()->SetRaycastTarget(false); }},
        {"a shade on a canvas that the pointer cannot reach", true,
         [&] { canvas->GetComponent<Raycaster>()->SetEnabled(false); }},
        {"a shade cut short by a pixel", true, [&] { mask->SetPadding(Vec4(1)); }},
    };
    // The setup is restored before each change, so a case differs from the plain shade in one
    // thing.
    for (const auto& [name, reaches, change] : cases) {
        shade->SetActive(true);
        shade->GetComponent<Graphic>()->SetRaycastTarget(true);
        canvas->GetComponent<Raycaster>()->SetEnabled(true);
        mask->SetPadding(Vec4(0));
        change();
        app.Step();
        // A binding to a single key yields a full step along x, hence Right.
        EXPECT_EQ(move.Current().value, reaches ? Math::Right : Math::Zero) << name;
    }
    // What the screen's own controls send is theirs to judge.
    mask->SetPadding(Vec4(0));
    // The shade covers the screen again and holds back Space, but the stick's value still arrives.
    VirtualControls::Set("Stick", {0, 0.5f});
    app.Step();
    EXPECT_EQ(move.Current().value, Vec3(0, 0.5f, 0));
}

}
