#pragma once

#include "app/GameHooks.h"
#include "desktop/Window.h"
#include "engine/device/Screen.h"
#include "engine/text/Label.h"
#include "kit/Pointer.h"
#include "kit/TestApp.h"

namespace Testing {

/// The text of the label on the active object at that path.
inline std::string TextOf(std::string_view path) {
    return Engine::Scenes::FindObject(path)->GetComponent<Engine::Label>()->Text();
}

/// The game as it ships, with all its content and start-up hooks. Without a scene it starts at the splash.
class Game : public TestApp {
public:
    /// `files` are laid over the shipped content.
    explicit Game(std::string scene = {}, std::uint64_t seed = 1, std::function<void()> beforeStart = {},
                  std::map<std::string, std::string> files = {})
        : TestApp({.files = std::move(files),
                   .hooks = AllHooks(),
                   .shippedContent = true,
                   .scene = std::move(scene),
                   .seed = seed,
                   .beforeStart = std::move(beforeStart)}) {}

    /// Whether an object of that name, or at that path, is there and active.
    static bool Shows(std::string_view path) { return Engine::Scenes::FindObject(path) != nullptr; }

    [[nodiscard]] bool RunUntilShown(std::string_view path, float limit = 10) {
        return RunUntil([path] { return Shows(path); }, limit);
    }

    [[nodiscard]] bool RunUntilScene(std::string_view name, float limit = 15) {
        return RunUntil([name] { return Engine::Scenes::Active().name == name; }, limit);
    }

    /// Saves a picture of this moment in the folder that PAVRO_PHOTOS names; does nothing without that variable.
    static void Photograph(std::string_view name) {
        const char* folder = std::getenv("PAVRO_PHOTOS");
        if (!folder)
            return;
        Desktop::Window window("Pavro", Engine::Screen::Size());
        window.ShowFrame();
        window.SaveScreenshot(fmt::format("{}/{}.png", folder, name));
    }

private:
    static std::vector<Hook> AllHooks() {
        const auto hooks = Pavro::GameHooks();
        return {hooks.begin(), hooks.end()};
    }
};

/// Starts the next level from the home screen, and gives up at once to come home again, as a player does who only
/// spends the level's energy.
inline void PlayAndGiveUp(Game& game) {
    TapWhenReady(game, "Play");
    ASSERT_TRUE(game.RunUntilScene("Meadow"));
    game.RunFor(1);
    TapWhenReady(game, "Open Pause");
    TapWhenReady(game, "Give Up");
    TapWhenReady(game, "Go Home");
    ASSERT_TRUE(game.RunUntilScene("Main Menu"));
    game.RunFor(1);
}

}
