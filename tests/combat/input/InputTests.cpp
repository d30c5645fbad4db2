/*
 * Sends pointer input and buffered inputs through the input classes and checks what comes out at
 * the far end. The joystick tests share a rig in which a drag moves the stick, the stick drives a
 * control, the control an action, and the action a cast whose last value the rig keeps. The other
 * tests cover dragging across the screen, timed input tracks that can be disabled, and actions
 * retried until they succeed.
 */
#include "combat/input/DragMove.h"
#include "combat/input/InputCasts.h"
#include "combat/input/InputTransmitter.h"
#include "combat/input/Joysticks.h"
#include "engine/device/Screen.h"
#include "kit/Pointer.h"

using namespace PavroKit;
using namespace Testing;

namespace {

/// A joystick 270 pixels wide, whose stick travels 67.5, wired through an action to a cast.
struct JoystickRig {
    // The names have to agree along the chain: the joystick writes to the control Stick, to which
    // the action Move is bound, and the asset Move listens to that action. The screen size is set
    // before the start, so positions in pixels are the same on every run.
    explicit JoystickRig(std::string_view joystickFields = "", std::string_view castKind = "Vector2InputCast")
        : app({.files = {{"Move.asset.yaml",
                          fmt::format("!PavroKit::InputSystem::{} {{ actionName: Move }}", castKind)}},
               .beforeStart = [] { Engine::Screen::SetSize(1080, 1920); }}) {
        joystick = app.Spawn<OnScreenJoystick>(fmt::format(R"(
components:
  - !Engine::Canvas {{}}
  - !Engine::Raycaster {{}}
  - !Engine::PlayerInput {{ actions: [{{ name: Move, bindings: [{{ control: Stick }}] }}] }}
  - !PavroKit::InputSystem::PlayerInputCaster {{ inputCasts: [Move] }}
  - !PavroKit::OnScreenJoystick {{ inputControlPath: Stick, myCanvas: "@", joystickRT: "@Body", stickRT: "@Knob", {} }}
children:
  - {{ name: Body, components: [!Engine::Rect {{}}], children: [{{ name: Knob, components: [!Engine::Rect {{}}] }}] }}
  - {{ name: Button, components: [!Engine::Rect {{ anchor: TopRight }}, !Engine::Image {{}}] }}
)",
                                                           joystickFields));
        // The handler captures this, so a rig must not be moved or copied. Both kinds of cast are
        // reached through the same type.
        Engine::Resources::Load<InputSystem::Vector2InputCast>("Move")->Performed().Add([this](Vec2 v) { cast = v; });
        app.Step();
    }

    void PressAndDrag(Vec2 by) {
        Press(app, {500, 500});
        DragTo(app, Vec2(500, 500) + by, 1);
        // The cast hears of the drag in a step after it, not within the call.
        app.Step();
    }

    TestApp app;
    Ref<OnScreenJoystick> joystick;
    Vec2 cast;
};

}

TEST(Joystick, SendsItsTiltThroughTheActionToTheCast) {
    JoystickRig rig;
    rig.PressAndDrag({33.75f, 0});
    // 33.75 is half of the stick's travel of 67.5.
    EXPECT_EQ(rig.cast, Vec2(0.5f, 0));

    // 400 pixels up is far beyond the travel, so the tilt is held at 1. The body stays where it
    // was pressed.
    DragTo(rig.app, {500, 900}, 1);
    rig.app.Step();
    EXPECT_NEAR(rig.cast.y, 1, 1e-5);
    EXPECT_NEAR(rig.joystick->Owner()->FindChild("Body")->Position().y, 500, 1e-3);
}

TEST(Joystick, EveryWayOfLettingGoSendsZeroOnce) {
    const std::function<void(JoystickRig&)> ways[] = {
        [](JoystickRig& rig) { Release(rig.app); },
        [](JoystickRig& rig) { rig.joystick->Deactivate(); },
        [](JoystickRig&) { Engine::App::SetPaused(true); },
    };
    for (const auto& letGo : ways) {
        JoystickRig rig;
        // The cast must not be zero before letting go, or the zero below would prove nothing.
        rig.PressAndDrag({100, 0});
        int releases = 0;
        rig.joystick->OnReleased.Add([&] { ++releases; });

        letGo(rig);
        // More than one step, so that a release sent again in a later frame would be counted.
        rig.app.Step(3);
        EXPECT_EQ(rig.cast, Vec2(0));
        EXPECT_EQ(releases, 1);
        EXPECT_FALSE(rig.joystick->Owner()->FindChild("Body")->IsActiveSelf());
    }
}

TEST(Joystick, FollowingKeepsThePointerOnTheRim) {
    JoystickRig rig("followInputPosition: true");
    rig.PressAndDrag({135, 0});
    EXPECT_NEAR(rig.cast.x, 1, 1e-5);
    // The pointer is at 500 + 135 = 635, and the body follows until it is 67.5 behind, at 567.5.
    EXPECT_NEAR(rig.joystick->Owner()->FindChild("Body")->Position().x, 567.5f, 1e-3);
}

TEST(Joystick, IgnoresAPressOnTheUi) {
    JoystickRig rig;
    Press(rig.app, "Button");
    EXPECT_FALSE(rig.joystick->BeingControlled());
}

TEST(InputCasts, TheCameraCastTurnsTheStickByTheCamerasYaw) {
    JoystickRig rig("", "Vector2CameraInputCast");
    // A yaw of 90 degrees turns up into right. The pitch of 45 must not shorten the result, so x
    // is still a full 1.
    rig.app.Spawn("{ rotation: [45, 90, 0], components: [!Engine::Camera {}] }");
    rig.PressAndDrag({0, 100});
    EXPECT_NEAR(rig.cast.x, 1, 1e-4);
    EXPECT_NEAR(rig.cast.y, 0, 1e-4);
}

TEST(DragMove, ReportsSharesOfTheScreenUntilItIsSwitchedOff) {
    TestApp app;
    const auto drag = app.Spawn<DragMove>("components: [!PavroKit::DragMove { sensitivity: 2 }]");
    Vec3 moved;
    drag->OnValueChange.Add([&](Vec3 delta) { moved += delta; });
    drag->ChangeControlableState(true);

    Press(app, {0, 100});
    DragTo(app, {Engine::Screen::Size().x / 4, 100});
    // Switching off ends the drag for good: the pointer is still down after switching on again,
    // but its way back to the corner must not count. Until then a quarter of the width at
    // sensitivity 2 gives 0.5.
    drag->ChangeControlableState(false);
    drag->ChangeControlableState(true);
    DragTo(app, {0, 0});
    EXPECT_NEAR(moved.x, 0.5f, 1e-4);
    EXPECT_NEAR(moved.y, 0, 1e-4);
}

TEST(InputTransmitter, KeepsTheNewestInputsAndDropsOneExpiredPerQuery) {
    TestApp app;
    InputTransmitter::RegisterInputTrack("jump", 0.5f, 3);
    for (const int value : {1, 2, 3, 4})
        InputTransmitter::RegisterInput("jump", value);
    // The track holds 3 inputs, so the 4 pushed out the 1 and the oldest left is 2. Consuming
    // takes it out and leaves 3 and 4.
    EXPECT_EQ(std::any_cast<int>(InputTransmitter::ConsumeTrackInput("jump").Value), 2);

    app.RunFor(0.6f);
    InputTransmitter::RegisterInput("jump", 5);
    // This query and the next find the expired 3 and 4, drop one each and return nothing. The
    // third reaches the 5.
    EXPECT_FALSE(InputTransmitter::GetTrackInput("jump").Value.has_value());
    EXPECT_FALSE(InputTransmitter::GetTrackInput("jump").Value.has_value());
    EXPECT_EQ(std::any_cast<int>(InputTransmitter::GetTrackInput("jump").Value), 5);
}

TEST(InputTransmitter, AnnouncesWhatCameWhileDisabledOnceTheLastDisablerGoes) {
    TestApp app;
    std::string events;
    InputTransmitter::OnInputsDisabled().Add([&] { events += "off "; });
    InputTransmitter::OnInputsEnabled().Add([&] { events += "on "; });
    InputTransmitter::OnTrackReceivedInput().Add([&](std::string_view track) { events += track; });
    InputTransmitter::RegisterInputTrack("jump", 1, 1);

    InputTransmitter::AddInputDisabler("a");
    InputTransmitter::AddInputDisabler("b");
    InputTransmitter::RegisterInput("jump", 1);
    InputTransmitter::RemoveInputDisabler("b");
    EXPECT_FALSE(InputTransmitter::GetTrackInput("jump").Value.has_value());
    InputTransmitter::RemoveInputDisabler("a");
    // One "off" for two disablers, and "on" only after both are gone. The input registered in
    // between is kept and announced after that.
    EXPECT_EQ(events, "off on jump");
}

TEST(ActionBuffer, RetriesUntilSuccessOrReplacementOrTheEndOfItsWindow) {
    TestApp app;
    int succeeding = 0, replaced = 0, windowless = 0;
    // Tried once within this call, then replaced by the next line, which uses the same key 1.
    ActionBuffer::Buffer(1, [&] { return ++replaced < 0; }, 1);
    ActionBuffer::Buffer(1, [&] { return ++succeeding == 3; }, 1);
    // A window of 0 leaves no time for even a first try.
    ActionBuffer::Buffer(2, [&] { return ++windowless < 0; }, 0);
    app.Step(10);
    EXPECT_EQ(std::tuple(succeeding, replaced, windowless), std::tuple(3, 1, 0));
}
