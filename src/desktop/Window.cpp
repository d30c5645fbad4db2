/*
 * Opens an SDL window with an OpenGL ES 3 context and carries the traffic of each frame between it
 * and the engine. PollEvents brings in the size and the player's input; ShowFrame captures, draws
 * and swaps a frame, then sleeps until the next is due. A screenshot reads its pixels back from
 * the renderer.
 */
#include "desktop/Window.h"

#include "desktop/Controls.h"
#include "desktop/rendering/Renderer.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/loop/App.h"
#include "engine/storage/Store.h"

#include <SDL2/SDL_image.h>
#include <thread>

namespace Desktop {

using namespace Engine;

namespace {

constexpr int UsualRefreshRate = 60;

[[noreturn]] void CannotOpen(std::string_view reason) {
    throw std::runtime_error(fmt::format("cannot open a window ({}). Use --headless to run without one.", reason));
}

struct VideoSystem {
    VideoSystem();
    ~VideoSystem() { SDL_Quit(); }
};

VideoSystem::VideoSystem() {
    // Hints are set before SDL_Init. This one leaves SIGINT and SIGTERM to the process, where SDL
    // would turn them into quit events; the next lets the click that focuses the window count as a
    // click too.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        CannotOpen(SDL_GetError());

    // With no display, SDL falls back on a driver that shows nothing, which is of use only to those who ask for it.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        // The destructor does not run for a constructor that throws, so SDL is shut down by hand.
        SDL_Quit();
        CannotOpen("there is no display");
    }
}

Sdl::Window OpenWindow(const std::string& title, Vec2Int size) {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Sdl::Window window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window)
        CannotOpen(SDL_GetError());
    return window;
}

Sdl::Context OpenContext(SDL_Window* window) {
    Sdl::Context context(SDL_GL_CreateContext(window));
    if (!context)
        CannotOpen(fmt::format("no OpenGL ES 3: {}", SDL_GetError()));
    SDL_GL_SetSwapInterval(1);
    return context;
}

}

// The order of the members matters, as each needs those above it. They are destroyed in reverse,
// so the renderer goes while the context still exists, and SDL shuts down last.
struct Window::Native {
    Native(const std::string& title, Vec2Int size) : window(OpenWindow(title, size)) {}

    VideoSystem video;
    Sdl::Window window;
    Sdl::Context context = OpenContext(window.get());
    Renderer renderer;
};

Window::Window(const std::string& title, Vec2Int size) : native(std::make_unique<Native>(title, size)) {
    SDL_StopTextInput();
    ReportSize();
    if (float dpi = 0;
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(native->window.get()), nullptr, &dpi, nullptr) == 0 && dpi > 0)
        Screen::SetDpi(dpi);
    Clipboard::Connect([](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

Window::~Window() = default;

void Window::PollEvents() {
    SDL_PumpEvents();
    // The size comes before the events, since FeedInput scales pointer positions to
    // Screen::Size(). That is in pixels, while the events and `size` below are in window units.
    ReportSize();
    Vec2Int size;
    SDL_GetWindowSize(native->window.get(), &size.x, &size.y);

    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) {
            App::RequestQuit();
        } else if (event.type != SDL_WINDOWEVENT) {
            FeedInput(event, size);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            App::SetPaused(false);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            App::SetPaused(true);
            // A key let go while another window has the focus may not be reported here, and would
            // stay held.
            InputFeed::ReleaseAll();
        } else if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            // A hidden game is often ended next, by its player or by the system.
            Store::SaveNow();
        }
    }
}

void Window::ShowFrame() {
    SDL_ShowCursor(Screen::IsCursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    (Screen::SleepTimeout() == Screen::NeverSleep ? SDL_DisableScreenSaver : SDL_EnableScreenSaver)();

    frame.Capture();
    native->renderer.Draw(frame, Screen::Size());
    native->renderer.Present();
    SDL_GL_SwapWindow(native->window.get());
    AwaitNextFrame();
}

void Window::SaveScreenshot(const std::string& path) const {
    const Vec2Int size = native->renderer.Size();
    std::vector<std::uint8_t> pixels = native->renderer.ReadPixels();
    // The surface borrows the memory of `pixels`, which has to outlive it. Rows are packed at four
    // bytes a pixel, so 540 pixels take 2160 bytes.
    const Sdl::Surface image(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32));
    if (!image || IMG_SavePNG(image.get(), path.c_str()) != 0)
        throw std::runtime_error(fmt::format("cannot write the screenshot {}: {}", path, SDL_GetError()));
}

void Window::ReportSize() {
    Vec2Int pixels;
    SDL_GL_GetDrawableSize(native->window.get(), &pixels.x, &pixels.y);
    Screen::SetSize(pixels.x, pixels.y);
}

void Window::AwaitNextFrame() {
    // A target of zero or less follows the display. The mode starts zeroed, so a display that
    // gives no rate falls back on 60, and the division below never meets a zero. At 60 the frames
    // are due 16,666,666 ns apart.
    int rate = Screen::TargetFrameRate();
    if (rate <= 0) {
        SDL_DisplayMode mode{};
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(native->window.get()), &mode);
        rate = mode.refresh_rate > 0 ? mode.refresh_rate : UsualRefreshRate;
    }
    // A frame that ran late, or that the display held back, is not made up for by hurrying the next ones.
    frameDue =
        std::max(frameDue + std::chrono::nanoseconds(std::chrono::seconds(1)) / rate, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(frameDue);
}

}
