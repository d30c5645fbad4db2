#pragma once

#include "engine/input/Key.h"
#include "engine/math/Vectors.h"
#include "engine/object/Describe.h"
#include "engine/object/Event.h"

namespace Engine {

/// One way to work an action: `{ control: Stick }`, `{ key: Space }` or `{ left: A, right: D, down: S, up: W }`.
struct InputBinding {
    ENGINE_RECORD(InputBinding);

    /// Keys give a vector of length 1, or zero. They are read as let go while the screen is covered by something that
    /// takes touches (`Canvas::CoversScreen`): a key reaches the world only where a press of the pointer could.
    Vec3 Read() const;

    /// The path of one of the `VirtualControls`.
    std::string control;
    /// A button, which reads as 1.
    Key key = Key::None;
    Key left = Key::None;
    Key right = Key::None;
    Key down = Key::None;
    Key up = Key::None;
    Key back = Key::None;
    Key forward = Key::None;
};

/// Something that the player can do, by name. Its value is that of whichever binding is pushed furthest.
class InputAction {
    ENGINE_RECORD(InputAction);

public:
    enum class Phase { Waiting, Started, Performed, Canceled };

    /// The action as it stands at one moment.
    struct Context {
        Phase phase = Phase::Waiting;
        Vec3 value;

        float ReadFloat() const { return value.x; }
        Vec2 ReadVec2() const { return value; }
        Vec3 ReadVec3() const { return value; }
    };

    const std::string& Name() const { return name; }
    /// For polling: `Performed` while the value is not zero, and `Waiting` otherwise.
    Context Current() const;

    /// The value has left zero; `OnPerformed` follows.
    Event<const Context&> OnStarted;
    /// On every change of value, the return to zero included.
    Event<const Context&> OnPerformed;
    /// After the `OnPerformed` of a return to zero.
    Event<const Context&> OnCanceled;

private:
    friend class PlayerInput;

    Vec3 ReadBindings() const;
    void ChangeTo(Vec3 latest);

    std::string name;
    std::vector<InputBinding> bindings;

    Vec3 value;
};

/// Sticks and buttons that exist only on screen, by a path of the content's choosing. Actions see a value from the next
/// frame on.
class VirtualControls {
public:
    static void Set(std::string_view path, Vec2 value);
    /// Zero until it has been set.
    static Vec2 Value(std::string_view path);
};

}
