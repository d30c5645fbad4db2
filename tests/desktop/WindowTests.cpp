/*
 * Tests a real SDL window on the offscreen video driver. The drawing tests spawn objects, save the
 * frame as a picture, load it back and probe its colour at world points; the input test pushes SDL
 * events and reads them through Input. The camera hangs above the origin and looks straight down,
 * so world x and z span the picture.
 */
#include "desktop/Sdl.h"
#include "desktop/Window.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "kit/TestApp.h"

#include <SDL2/SDL_image.h>
#include <filesystem>

using namespace Engine;

// Mesa leaks as it is unloaded, and by then has no name that a suppression could match.
extern "C" int __lsan_is_turned_off() { // NOLINT(bugprone-reserved-identifier): the sanitizer's own hook
    // A nonzero answer switches off the leak check for the whole test program, not just for this
    // file.
    return 1;
}

namespace {

/// A real window and renderer, on the driver that needs no display.
class WindowTest : public testing::Test {
protected:
    static Desktop::Window OpenOffscreen() {
        // The override priority beats a driver chosen in the environment. The hint must be set
        // before SDL's video starts, so it comes ahead of the window.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        return {"Test", Vec2Int(200, 200)};
    }

    void TakeScreenshot() {
        // The process id keeps test processes that run side by side from overwriting each other's
        // picture.
        const std::string path = testing::TempDir() + fmt::format("pavro-window-{}.png", getpid());
        window.ShowFrame();
        window.SaveScreenshot(path);
        screenshot.reset(IMG_Load(path.c_str()));
        std::filesystem::remove(path);
    }

    Color ColorAt(Vec3 point) const {
        const Vec2Int at = camera->WorldToScreenPoint(point);
        // Screen points count y from the bottom, picture rows from the top: in a picture 200 rows
        // high, y = 0 is row 199.
        const std::ptrdiff_t row = screenshot->h - 1 - at.y, column = at.x;
        // Takes four bytes a pixel, red first, and steps by the pitch because rows may be padded.
        // The point must lie within the picture.
        const auto* pixel = static_cast<const std::uint8_t*>(screenshot->pixels) + row * screenshot->pitch + column * 4;
        return Color{pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
    }

    // The length of 24 is spelled out because the PNG data contains zero bytes, at which a string
    // made from the bare literal would end.
    Testing::TestApp app{
        {.files = {{"Half.svg", R"(<svg width="2" height="2"><rect width="2" height="1" fill="#0f0"/></svg>)"},
                   {"Cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1", 24)}}}};
    Desktop::Window window = OpenOffscreen();
    Ref<Camera> camera = app.Spawn<Camera>(R"(
        position: [0, 10, 0]
        rotation: [90, 0, 0]
        components: [!Engine::Camera {orthographic: true, backgroundColor: "#00f"}])");
    Desktop::Sdl::Surface screenshot;
};

}

TEST_F(WindowTest, DrawsLitMeshesWithShadowsFlashesAndOutlines) {
    app.Spawn("{rotation: [45, 0, 0], components: [!Engine::Light {}]}");
    app.Spawn("{scale: 8, components: [!Engine::MeshRenderer {mesh: Plane}]}");
    const auto box = app.Spawn<MeshRenderer>(R"(
        position: [2, 2, 0]
        components:
          - !Engine::MeshRenderer
            mesh: Sphere
            moreMaterials: [{shading: OutlineMask}, {shading: OutlineFill, outlineColor: "#0f0", outlineWidth: 40}])");
    box->Material()->SetColor("_OverlayColor", Color::Red);
    TakeScreenshot();

    // This point is past the edge of the plane, so the camera's background shows.
    EXPECT_EQ(ColorAt({4.5f, 0, 0}), Color::Blue);
    EXPECT_EQ(ColorAt({2, 0, 0}), Color::Red);
    EXPECT_EQ(ColorAt({2.7f, 0, 0}), Color::Green);
    EXPECT_GT(ColorAt({-2, 0, 2}).r, 0.9f) << "sunlit ground";
    // The light falls at 45 degrees towards +z, so the sphere two units up throws its shadow two
    // units along, to z = 2. The point checked before it is just as far out but on the other side,
    // in the sun.
    EXPECT_LT(ColorAt({2, 0, 2}).r, 0.7f) << "the shadow";
}

TEST_F(WindowTest, MagnifiesAnSvgSharplyAndReportsABrokenImageOnce) {
    app.Spawn("{rotation: [90, 0, 0], components: [!Engine::SpriteRenderer {sprite: Half, size: 2}]}");
    app.Spawn("{rotation: [90, 0, 0], components: [!Engine::SpriteRenderer {sprite: Cut, size: 9}]}");
    TakeScreenshot();
    // The second frame meets the broken image again, which must not add a second error.
    TakeScreenshot();

    // Only the upper half of the drawing is filled. Points this close to its middle would show
    // mixed colours if two pixels had merely been stretched.
    EXPECT_EQ(ColorAt({0, 0, 0.15f}), Color::Green);
    EXPECT_EQ(ColorAt({0, 0, -0.15f}), Color::Blue);
    EXPECT_EQ(app.TakeErrors("Cannot decode the image Cut"), 1);
}

TEST_F(WindowTest, PassesOnTheMouseFromTheBottomLeftAndLetsGoOfKeysWithTheFocus) {
    const auto send = [this](SDL_Event event) {
        SDL_PushEvent(&event);
        window.PollEvents();
        app.Step();
    };
    send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 10, .y = 20}});
    EXPECT_TRUE(Input::WasPointerPressed());
    // SDL counts y from the top and Input from the bottom, so 20 in a window 200 high becomes 180.
    EXPECT_LT(Math::Distance(Input::PointerPosition(), Vec2(10, 180)), 1);

    send({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.scancode = SDL_SCANCODE_W}}});
    EXPECT_TRUE(Input::IsKeyHeld(Key::W));
    // No key-up event is sent: losing the focus alone has to release W.
    send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    EXPECT_FALSE(Input::IsKeyHeld(Key::W));
}
