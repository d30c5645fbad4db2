/*
 * Translates SDL's mouse and keyboard events into calls on the engine's input feed. Pointer
 * positions are rescaled from window units to the engine's screen, and keys go through a table of
 * runs, so that a whole range such as the letters needs one entry. No state is kept between
 * events.
 */
#include "desktop/Controls.h"

#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace Desktop {

using namespace Engine;

namespace {

/// Keys that follow each other both here and in the engine.
struct KeyRun {
    SDL_Scancode firstCode;
    Key firstKey;
    int count = 1;
};

// Zero has entries of its own because SDL numbers it after nine, on the main row and on the keypad
// alike.
constexpr KeyRun KeyRuns[] = {
    {SDL_SCANCODE_A, Key::A, 26},
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_1, Key::Digit1, 9},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_KP_1, Key::Keypad1, 9},
    {SDL_SCANCODE_F1, Key::F1, 12},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
};

void FeedKey(const SDL_KeyboardEvent& event) {
    // A held key sends repeats, which would otherwise reach the engine as further presses.
    if (event.repeat)
        return;
    for (const KeyRun& run : KeyRuns) {
        const int offset = event.keysym.scancode - run.firstCode;
        if (offset < 0 || offset >= run.count)
            continue;
        // For SDL_SCANCODE_C the offset from A is 2, which gives the engine's key two after
        // Key::A.
        const auto key = static_cast<Key>(static_cast<int>(run.firstKey) + offset);
        (event.state == SDL_PRESSED ? InputFeed::PressKey : InputFeed::ReleaseKey)(key);
    }
}

}

void FeedInput(const SDL_Event& event, Vec2 windowSize) {
    const auto onScreen = [windowSize](int x, int y) {
        // SDL counts y down from the top, so it is turned round here, and the half aims at the
        // middle of the unit. In a window of 800 by 600 over a screen of 1600 by 1200, the corner
        // (0, 0) becomes (0.5, 599.5) and then (1, 1199).
        return Vec2(x + 0.5f, windowSize.y - y - 0.5f) / windowSize * Screen::Size();
    };
    switch (event.type) {
    case SDL_MOUSEMOTION: InputFeed::MovePointer(onScreen(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            InputFeed::PressPointer(onScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            InputFeed::ReleasePointer(onScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEWHEEL: InputFeed::Scroll({event.wheel.preciseX, event.wheel.preciseY}); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: FeedKey(event.key); break;
    default: break;
    }
}

}
