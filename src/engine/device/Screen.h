#pragma once

#include "engine/math/Geometry.h"

namespace Engine {

/// The surface that the game is shown on, in pixels from the bottom left. The window, or a test, keeps it up to date.
class Screen {
public:
    static constexpr Vec2Int DefaultSize{540, 960};
    /// The sleep timeout that keeps the display on.
    static constexpr int NeverSleep = -1;
    /// The sleep timeout that leaves it to the system, as it is at launch.
    static constexpr int SystemSleep = -2;

    static int Width();
    static int Height();
    static Vec2 Size();
    static float Aspect();
    /// Each side is at least one pixel.
    static void SetSize(int width, int height);

    static float Dpi();
    static void SetDpi(float dpi);

    /// The part that no notch or rounded corner hides: the whole screen, unless it has been set.
    static Area SafeArea();
    static void SetSafeArea(std::optional<Area> area);

    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);

    /// How many frames a second the window aims for; 0 or less, as at launch, follows the display.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static bool IsCursorVisible();
    static void SetCursorVisible(bool visible);
};

}
