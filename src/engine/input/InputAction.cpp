#include "engine/input/InputAction.h"

#include "engine/input/Input.h"
#include "engine/loop/Global.h"
#include "engine/loop/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

struct VirtualControlsState {
    std::map<std::string, Vec2, std::less<>> values;
};

struct KeysReach {
    int frame = -1;
    bool reach = true;
};

/// Keys have no place on the screen, so they reach the world only where a press of the pointer could: not while
/// something that takes touches covers the whole screen, as a popup does. Asked only while a bound key is held.
bool KeysReachTheWorld() {
    auto& [frame, reach] = Global<KeysReach>();
    if (frame != Time::FrameCount()) {
        frame = Time::FrameCount();
        reach = !Canvas::CoversScreen();
    }
    return reach;
}

bool IsHeld(Key key) {
    return Input::IsKeyHeld(key) && KeysReachTheWorld();
}

float KeyAxis(Key negative, Key positive) {
    return static_cast<float>(IsHeld(positive) - IsHeld(negative));
}

}

ENGINE_DESCRIBE(InputBinding) {
    ENGINE_FIELD(control);
    ENGINE_FIELD(key);
    ENGINE_FIELD(left);
    ENGINE_FIELD(right);
    ENGINE_FIELD(down);
    ENGINE_FIELD(up);
    ENGINE_FIELD(back);
    ENGINE_FIELD(forward);
}

Vec3 InputBinding::Read() const {
    if (!control.empty())
        return {VirtualControls::Value(control), 0};
    if (IsHeld(key))
        return Math::Right;
    return Math::Normalized(Vec3(KeyAxis(left, right), KeyAxis(down, up), KeyAxis(back, forward)));
}

ENGINE_DESCRIBE(InputAction) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(bindings);
}

InputAction::Context InputAction::Current() const {
    return {value == Math::Zero ? Phase::Waiting : Phase::Performed, value};
}

Vec3 InputAction::ReadBindings() const {
    Vec3 furthest;
    for (const InputBinding& binding : bindings)
        if (const Vec3 reading = binding.Read(); Math::SqrLength(reading) > Math::SqrLength(furthest))
            furthest = reading;
    return furthest;
}

void InputAction::ChangeTo(Vec3 latest) {
    if (latest == value)
        return;
    if (std::exchange(value, latest) == Math::Zero)
        OnStarted.Raise({Phase::Started, latest});
    // A listener may have switched the input off, and then the zero has had the last word.
    if (latest == value)
        OnPerformed.Raise({Phase::Performed, latest});
    if (latest == Math::Zero)
        OnCanceled.Raise({Phase::Canceled, latest});
}

void VirtualControls::Set(std::string_view path, Vec2 value) {
    auto& values = Global<VirtualControlsState>().values;
    if (const auto known = values.find(path); known != values.end())
        known->second = value;
    else
        values.emplace(path, value);
}

Vec2 VirtualControls::Value(std::string_view path) {
    const auto& values = Global<VirtualControlsState>().values;
    const auto known = values.find(path);
    return known == values.end() ? Vec2() : known->second;
}

}
