/*
 * Feeds made-up SDL key and mouse events through the desktop input path and checks what they do to
 * a level and its popups. A small helper sends each event and steps the game, so presses and
 * releases arrive in separate frames as they would from a window. Both tests go through a portrait
 * and a landscape screen, with a new game for each.
 */
#include "combat/actors/SceneReferences.h"
#include "core/Core.h"
#include "desktop/Controls.h"
#include "play/Survivor.h"

using namespace PavroKit;
using Engine::Vec2;
using Testing::Survivor;

namespace {

/// The keyboard and the mouse as the window hands them on, in a window of the screen's size.
class Desk {
public:
    // Keeps only a reference, so the game must outlive the desk; the tests declare the game first.
    explicit Desk(Survivor& game) : game(game) {}

    /// Holds the key for a second of play.
    void Type(SDL_Scancode key) {
        // Press and release are sent apart with a second of play between them, so a key that walks
        // the player has time to move it.
        Send({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.scancode = key}}});
        game.RunFor(1);
        Send({.key = {.type = SDL_KEYUP, .state = SDL_RELEASED, .keysym = {.scancode = key}}});
        game.RunFor(1);
    }

    /// Clicks the middle of the object once it stands still, and lets the game run on for a second.
    void Click(const char* path) {
        ASSERT_TRUE(game.RunUntil([path] { return Survivor::Shows(path) && Testing::CanTap(path); }, 5)) << path;
        game.RunFor(0.5f);
        const Vec2 point = Testing::Spot(path).point;
        // The game measures height from the bottom and SDL from the top, so y is turned over: on a
        // screen 960 high, 100 becomes 860.
        const int x = static_cast<int>(point.x), y = static_cast<int>(Engine::Screen::Size().y - point.y);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            Send({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = x, .y = y}});
        game.RunFor(1);
    }

private:
    // Steps one frame after each event, so that the game meets it before the next one is sent.
    void Send(const SDL_Event& event) {
        Desktop::FeedInput(event, Engine::Screen::Size());
        game.Step();
    }

    Survivor& game;
};

std::string Size(Engine::Vec2Int size) {
    return fmt::format("{}x{}", size.x, size.y);
}

constexpr Engine::Vec2Int sizes[] = {{540, 960}, {1000, 700}};

}

TEST(Keys, WalkThePlayerOnlyWhenNoPopupCoversTheLevel) {
    for (const Engine::Vec2Int& size : sizes) {
        Survivor game("Main Menu", 1, [size] { Engine::Screen::SetSize(size.x, size.y); });
        Desk desk(game);
        desk.Click("Play");
        game.AwaitLevel("Meadow");
        // The walk is measured from here, both for keys that must do nothing and for the one that
        // must move the player.
        const Vec3 start = SceneReferences::Player()->Owner()->Position();

        desk.Click("Open Pause");
        desk.Type(SDL_SCANCODE_W);
        desk.Type(SDL_SCANCODE_LEFT);
        EXPECT_FALSE(Survivor::Level().IsWaveActive()) << Size(size);
        EXPECT_EQ(Testing::TextOf("Wave Number"), "Drag to start") << Size(size);
        Survivor::Photograph("keys-behind-pause-" + Size(size));

        desk.Click("Resume");
        EXPECT_EQ(Time::Scale(), 1) << Size(size);
        // Checked after the pause has closed, so that keys pressed behind it are shown to have
        // left no movement waiting.
        EXPECT_LT(Engine::Math::Length(SceneReferences::Player()->Owner()->Position() - start), 0.01f) << Size(size);
        desk.Type(SDL_SCANCODE_W);
        EXPECT_TRUE(Survivor::Level().IsWaveActive()) << Size(size);
        EXPECT_EQ(Testing::TextOf("Wave Number"), "Wave 1") << Size(size);
        // The same key now starts the wave and carries the player more than one unit, which shows
        // that the popup was what held it back.
        EXPECT_GT(Engine::Math::Length(SceneReferences::Player()->Owner()->Position() - start), 1) << Size(size);
    }
}

TEST(Keys, EscapePausesTheLevelAndClosesTheTopPopupOnly) {
    for (const Engine::Vec2Int& size : sizes) {
        Survivor game("Main Menu", 1, [size] { Engine::Screen::SetSize(size.x, size.y); });
        Desk desk(game);
        desk.Click("Open Wheel");
        ASSERT_TRUE(Survivor::Shows("Close Wheel")) << Size(size);
        desk.Type(SDL_SCANCODE_ESCAPE);
        // Gives the wheel another second to close before the check, and the click on Play then
        // needs a button that nothing covers.
        game.RunFor(1);
        EXPECT_FALSE(Survivor::Shows("Close Wheel")) << Size(size);

        desk.Click("Play");
        game.AwaitLevel("Meadow");
        // With no popup open, Escape opens the pause; pressed again, it closes it and lets time
        // run.
        desk.Type(SDL_SCANCODE_ESCAPE);
        EXPECT_TRUE(Survivor::Shows("Pause Popup")) << Size(size);
        EXPECT_EQ(Time::Scale(), 0) << Size(size);
        EXPECT_FALSE(Testing::CanTap("Open Settings")) << "the pause covers the gear, " << Size(size);
        Survivor::Photograph("escape-paused-" + Size(size));
        desk.Type(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(Survivor::Shows("Pause Popup")) << Size(size);
        EXPECT_EQ(Time::Scale(), 1) << Size(size);

        // The settings lie over the pause button too: one press closes them, and pauses nothing.
        desk.Click("Open Settings");
        EXPECT_EQ(Time::Scale(), 0) << Size(size);
        desk.Type(SDL_SCANCODE_ESCAPE);
        game.RunFor(1);
        EXPECT_FALSE(Survivor::Shows("Settings Popup")) << Size(size);
        EXPECT_FALSE(Survivor::Shows("Pause Popup")) << Size(size);
        EXPECT_EQ(Time::Scale(), 1) << Size(size);
        // Closing popups by key must not count as the input that starts the wave.
        EXPECT_FALSE(Survivor::Level().IsWaveActive()) << Size(size);
        Survivor::Photograph("escape-closed-settings-" + Size(size));
    }
}
