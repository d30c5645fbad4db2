#pragma once

#include "engine/input/Key.h"
#include "engine/math/Vectors.h"

namespace Engine {

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };

    int fingerId = 0;
    Vec2 position;
    Phase phase = Phase::Began;
};

/// The pointer, the touches and the keys as they stand for this frame. The pointer is the mouse with its main button,
/// or the first finger on the screen. Positions are screen pixels from the bottom left.
class Input {
public:
    static Vec2 PointerPosition();
    static bool IsPointerHeld();
    static bool WasPointerPressed();
    static bool WasPointerReleased();
    /// Notches that the wheel turned in this frame; y is positive away from the player.
    static Vec2 ScrollDelta();

    /// In the order in which they began. A lifted finger is listed one last time, as `Ended`.
    static std::span<const Touch> Touches();

    // All are false for `Key::None`.
    static bool IsKeyHeld(Key key);
    static bool WasKeyPressed(Key key);
    static bool WasKeyReleased(Key key);
};

/// Where the window, or a test, reports what the player does. Reports take effect, in order, as the next frame begins.
/// Every press and release gets a frame to itself, so a quick click is seen as held, and at the place where it
/// happened; what was reported after it waits for the frame after.
class InputFeed {
public:
    static void MovePointer(Vec2 position);
    static void PressPointer(Vec2 position);
    static void ReleasePointer(Vec2 position);
    static void Scroll(Vec2 notches);

    /// Puts a finger down, or moves it if it is down already.
    static void PlaceFinger(int fingerId, Vec2 position);
    static void LiftFinger(int fingerId);

    static void PressKey(Key key);
    static void ReleaseKey(Key key);

    /// Lets go of everything, for when focus is lost and the releases will never be reported.
    static void ReleaseAll();

    /// The frame loop's input step.
    static void BeginFrame();
};

}
