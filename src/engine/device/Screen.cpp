/*
 * Reads and writes one global record of the screen's size, density, safe area and display
 * settings; nothing here acts on them.
 */
#include "engine/device/Screen.h"

#include "engine/loop/Global.h"

namespace Engine {

namespace {

struct ScreenState {
    Vec2Int size = Screen::DefaultSize;
    // At this density the default size is that of a phone.
    float dpi = 200;
    std::optional<Area> safeArea;
    int sleepTimeout = Screen::SystemSleep;
    int targetFrameRate = -1;
    bool cursorVisible = true;
};

ScreenState& State() {
    return Global<ScreenState>();
}

}

int Screen::Width() {
    return State().size.x;
}

int Screen::Height() {
    return State().size.y;
}

Vec2 Screen::Size() {
    return State().size;
}

float Screen::Aspect() {
    // The size is read as floats, so this is no integer division: 540 by 960 gives 0.5625.
    // `SetSize` keeps the height above 0.
    return Size().x / Size().y;
}

void Screen::SetSize(int width, int height) {
    State().size = {std::max(width, 1), std::max(height, 1)};
}

float Screen::Dpi() {
    return State().dpi;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

Area Screen::SafeArea() {
    // The fallback is worked out at each call, so it follows a later resize, while an area that
    // was set stays as it is until it is replaced or cleared.
    return State().safeArea.value_or(Area::FromMinMax({0, 0}, Size()));
}

void Screen::SetSafeArea(std::optional<Area> area) {
    State().safeArea = area;
}

int Screen::SleepTimeout() {
    return State().sleepTimeout;
}

void Screen::SetSleepTimeout(int seconds) {
    State().sleepTimeout = seconds;
}

int Screen::TargetFrameRate() {
    return State().targetFrameRate;
}

void Screen::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

bool Screen::IsCursorVisible() {
    return State().cursorVisible;
}

void Screen::SetCursorVisible(bool visible) {
    State().cursorVisible = visible;
}

}
