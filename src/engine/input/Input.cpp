/*
 * Turns a queue of reports into the input state that a frame reads. InputFeed's other calls only
 * append to the queue; BeginFrame clears last frame's changes, then applies reports from the front
 * until one refuses, which keeps its place with all those behind it. An Apply refuses when taking
 * its report now would hide a change that the frame has yet to show. Input's getters read the same
 * state, so it must be brought up to date before anything asks.
 */
#include "engine/input/Input.h"

#include "engine/input/PlayerInput.h"
#include "engine/loop/FrameSteps.h"
#include "engine/loop/Global.h"

namespace Engine {

namespace {

struct Button {
    bool held = false;
    bool changed = false;

    bool WasPressed() const { return changed && held; }
    bool WasReleased() const { return changed && !held; }

    void Set(bool down) {
        // Setting the state that already stands changes nothing, so a key reported down repeatedly
        // counts as one press.
        changed |= held != down;
        held = down;
    }
};

struct PointerReport {
    Vec2 position;
    std::optional<bool> down;
};

struct ScrollReport {
    Vec2 notches;
};

struct FingerReport {
    int fingerId;
    /// Nothing when the finger was lifted.
    std::optional<Vec2> position;
};

struct KeyReport {
    Key key;
    bool down;
};

struct ReleaseAllReport {};

using Report = std::variant<PointerReport, ScrollReport, FingerReport, KeyReport, ReleaseAllReport>;

struct InputState {
    Vec2 pointerPosition;
    Button pointer;
    // The finger that works the pointer, if any. Other fingers are listed as touches but leave the
    // pointer alone.
    std::optional<int> pointerFinger;
    Vec2 scroll;
    std::vector<Touch> touches;
    std::array<Button, KeyCount> keys;
    std::vector<Report> reports;

    /// Content may hold any number as a key; those outside the table count as `Key::None`.
    Button& ButtonOf(Key key) {
        // A negative key becomes a huge index in this cast, so one comparison catches both ends of
        // the range.
        const auto index = static_cast<size_t>(key);
        return keys[index < KeyCount ? index : 0];
    }

    void ForgetLastFrame() {
        pointer.changed = false;
        scroll = {};
        for (Button& key : keys)
            key.changed = false;
        // Ended touches must go before the phases are reset, or a lifted finger would live on as
        // `Stationary`.
        std::erase_if(touches, [](const Touch& touch) { return touch.phase == Touch::Phase::Ended; });
        for (Touch& touch : touches)
            touch.phase = Touch::Phase::Stationary;
    }

    // Each of these answers false if its report must wait for the next frame.

    bool Apply(const PointerReport& report) {
        // Even a plain move waits here. With a press at (10, 10), a move to (50, 50) and a release
        // all queued, the first frame shows the press at (10, 10), and the second the move and the
        // release.
        if (pointer.changed)
            return false;
        pointerPosition = report.position;
        pointer.Set(report.down.value_or(pointer.held));
        return true;
    }

    bool Apply(const ScrollReport& report) {
        scroll += report.notches;
        return true;
    }

    bool Apply(const FingerReport& report) {
        const auto touch = std::ranges::find(touches, report.fingerId, &Touch::fingerId);
        // Lifting an unknown finger counts as done, since refusing it would hold up the queue.
        if (touch == touches.end())
            return !report.position || BeginTouch(report.fingerId, *report.position);
        // A finger that has ended stays listed for this frame, so the same id coming down again
        // waits until the old entry is gone. That keeps each id in the list once.
        if (touch->phase == Touch::Phase::Began || touch->phase == Touch::Phase::Ended)
            return false;

        touch->position = report.position.value_or(touch->position);
        touch->phase = report.position ? Touch::Phase::Moved : Touch::Phase::Ended;
        if (pointerFinger == report.fingerId) {
            Apply(PointerReport{touch->position, report.position.has_value()});
            if (!report.position)
                pointerFinger.reset();
        }
        return true;
    }

    bool Apply(const KeyReport& report) {
        Button& button = ButtonOf(report.key);
        if (button.changed)
            return false;
        // The button of `Key::None` is never set, so it answers false for every key that falls
        // back to it.
        if (&button != &ButtonOf(Key::None))
            button.Set(report.down);
        return true;
    }

    bool Apply(const ReleaseAllReport&) {
        const auto justBegan = [](const Touch& touch) { return touch.phase == Touch::Phase::Began; };
        // Only presses hold this back. Buttons already released in this frame keep their change,
        // as setting them to false again alters nothing.
        if (pointer.WasPressed() || std::ranges::any_of(keys, &Button::WasPressed) ||
            std::ranges::any_of(touches, justBegan))
            return false;
        pointer.Set(false);
        pointerFinger.reset();
        for (Button& key : keys)
            key.Set(false);
        for (Touch& touch : touches)
            touch.phase = Touch::Phase::Ended;
        return true;
    }

    bool BeginTouch(int fingerId, Vec2 position) {
        if (!pointer.held) {
            // The pointer is asked before the touch is added, so a refused report leaves nothing
            // behind and can be applied again in full next frame.
            if (!Apply(PointerReport{position, true}))
                return false;
            pointerFinger = fingerId;
        }
        touches.push_back({fingerId, position});
        return true;
    }
};

InputState& State() {
    return Global<InputState>();
}

void PollInput() {
    InputFeed::BeginFrame();
    PlayerInput::UpdateAll();
}

ENGINE_FRAME_STEP(Input, PollInput);

}

Vec2 Input::PointerPosition() {
    return State().pointerPosition;
}

bool Input::IsPointerHeld() {
    return State().pointer.held;
}

bool Input::WasPointerPressed() {
    return State().pointer.WasPressed();
}

bool Input::WasPointerReleased() {
    return State().pointer.WasReleased();
}

Vec2 Input::ScrollDelta() {
    return State().scroll;
}

std::span<const Touch> Input::Touches() {
    return State().touches;
}

bool Input::IsKeyHeld(Key key) {
    return State().ButtonOf(key).held;
}

bool Input::WasKeyPressed(Key key) {
    return State().ButtonOf(key).WasPressed();
}

bool Input::WasKeyReleased(Key key) {
    return State().ButtonOf(key).WasReleased();
}

void InputFeed::MovePointer(Vec2 position) {
    State().reports.emplace_back(PointerReport{position});
}

void InputFeed::PressPointer(Vec2 position) {
    State().reports.emplace_back(PointerReport{position, true});
}

void InputFeed::ReleasePointer(Vec2 position) {
    State().reports.emplace_back(PointerReport{position, false});
}

void InputFeed::Scroll(Vec2 notches) {
    State().reports.emplace_back(ScrollReport{notches});
}

void InputFeed::PlaceFinger(int fingerId, Vec2 position) {
    State().reports.emplace_back(FingerReport{fingerId, position});
}

void InputFeed::LiftFinger(int fingerId) {
    State().reports.emplace_back(FingerReport{fingerId});
}

void InputFeed::PressKey(Key key) {
    State().reports.emplace_back(KeyReport{key, true});
}

void InputFeed::ReleaseKey(Key key) {
    State().reports.emplace_back(KeyReport{key, false});
}

void InputFeed::ReleaseAll() {
    State().reports.emplace_back(ReleaseAllReport{});
}

void InputFeed::BeginFrame() {
    InputState& state = State();
    state.ForgetLastFrame();
    auto next = state.reports.begin();
    // With last frame's changes cleared, no report at the front has a reason to refuse, so each
    // frame takes at least one from a queue that is not empty.
    while (next != state.reports.end() && std::visit([&](const auto& report) { return state.Apply(report); }, *next))
        ++next;
    state.reports.erase(state.reports.begin(), next);
}

}
