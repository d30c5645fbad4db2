#pragma once

#include "engine/graphics/Frame.h"

#include <chrono>

namespace Desktop {

/// The game's window: it keeps the engine's screen and input up to date, and shows the frames. Its failures are thrown
/// as `std::runtime_error`.
class Window {
public:
    /// Belongs to the current launch, and is opened before that starts.
    Window(const std::string& title, Engine::Vec2Int size);
    ~Window();

    /// Passes on what the player did. Losing the focus pauses the application, and closing the window asks it to quit.
    void PollEvents();

    /// Draws the scene as it stands, and returns when the next frame is due.
    void ShowFrame();

    /// Writes the frame that was last shown as a PNG file.
    void SaveScreenshot(const std::string& path) const;

private:
    struct Native;

    void ReportSize();
    void AwaitNextFrame();

    std::unique_ptr<Native> native;
    Engine::Frame frame;
    std::chrono::steady_clock::time_point frameDue;
};

}
