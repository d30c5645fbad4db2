/*
 * Starts the game with one content file replaced by a broken or unusual one, and checks that the
 * player is told of the problem on the error screen instead of being left waiting or in the dark.
 * The replacements are laid over the shipped content, so the rest of the game runs as usual. Each
 * expected error is also taken from the log by its text and counted, which shows that it was
 * reported once.
 */
#include "app/GameHooks.h"
#include "engine/loop/BuildInfo.h"
#include "engine/storage/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ErrorScreen.h"
#include "play/Game.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace BrokenContentFixture {

/// Makes the scene's one canvas in code as it is created, beside itself.
class MakesItsCanvas final : public Engine::Component {
    ENGINE_TYPE(MakesItsCanvas, Engine::Component);

protected:
    // The canvas appears in no scene text, so whether the scene has something to show can be told
    // only after its components are created.
    void OnCreated() override { Engine::SceneObject::Create("Banner")->AddComponent<Engine::Canvas>(); }
};

ENGINE_DESCRIBE(MakesItsCanvas) {}

}

namespace Testing {
namespace {

using testing::HasSubstr;

// A file that can't be opened gives an empty string, which the caller notices when its search
// finds nothing.
std::string ShippedFile(std::string_view path) {
    std::stringstream text;
    text << std::ifstream(fmt::format("{}/content/{}", Engine::BuildInfo::SourceFolder(), path)).rdbuf();
    return text.str();
}

TEST(BrokenContent, AFirstLevelWhoseSceneIsMissingIsToldOnTheScreenNotLoadedForEver) {
    std::string intro = ShippedFile("levels/Intro.asset.yaml");
    const std::string::size_type scene = intro.find("sceneName: Intro");
    ASSERT_NE(scene, std::string::npos);
    intro.replace(scene, std::string_view("sceneName: Intro").size(), "sceneName: Nowhere");

    const Engine::StartupHooks hooks = Pavro::GameHooks();
    TestApp game(
        {.files = {{"levels/Intro.asset.yaml", intro}}, .hooks = {hooks.begin(), hooks.end()}, .shippedContent = true});
    // A new player's splash goes on to the first level.
    ASSERT_TRUE(game.RunUntil([] { return !Engine::ErrorScreen::Text().empty(); }, 15));
    EXPECT_THAT(Engine::ErrorScreen::Text(), HasSubstr("There is no scene 'Nowhere'"));
    EXPECT_TRUE(Game::Shows("Error Screen/Problem"));
    game.RunFor(1);
    Game::Photograph("missing-level-scene");

    // The loader has said it too, with the file and line, as the check of the content does.
    EXPECT_EQ(game.TakeErrors("levels/Intro.asset.yaml:4: sceneName: there is no scene 'Nowhere'"), 1);
    // This is the report without a file name, apart from the loader's own.
    EXPECT_EQ(game.TakeErrors("There is no scene 'Nowhere'"), 1);
}

/// The game as a player who has played the intro finds it, going from the splash to a home scene of this text.
TestApp::Options HomeSceneOf(std::string_view text, Engine::Vec2Int size = {540, 960}) {
    const Engine::StartupHooks hooks = Pavro::GameHooks();
    return {.files = {{"scenes/Main Menu.scene.yaml", std::string(text)}},
            .hooks = {hooks.begin(), hooks.end()},
            .shippedContent = true,
            .beforeStart = [size] {
                // Both settings must be there before the first frame: the size for the layout, and
                // the flag because without it the splash goes on to the first level rather than to
                // the home scene.
                Engine::Screen::SetSize(size.x, size.y);
                Engine::Store::SetInt("SURVIVOR_SPLASH_SCREEN_INTRO_STARTED", 1);
            }};
}

TEST(BrokenContent, AHomeSceneWithNothingToShowIsToldOnTheScreenNotLeftBlack) {
    // One scene has no objects at all. The other has two, but neither can put anything on the
    // screen, and its message must say so.
    const struct {
        std::string_view text, problem;
    } cases[] = {
        {"", "The scene 'Main Menu' is empty, so the game has nothing to show"},
        {"children: [{ name: Lobby, children: [{ name: Door }] }]",
         "The scene 'Main Menu' has no camera and no canvas, so the game has nothing to show"},
    };
    for (const auto& [text, problem] : cases) {
        for (const Engine::Vec2Int& size : {Engine::Vec2Int(540, 960), Engine::Vec2Int(1000, 700)}) {
            TestApp game(HomeSceneOf(text, size));
            ASSERT_TRUE(game.RunUntil([] { return Engine::Scenes::Active().name == "Main Menu"; }, 15)) << text;
            game.RunFor(1);
            EXPECT_THAT(Engine::ErrorScreen::Text(), HasSubstr(problem)) << text;
            EXPECT_TRUE(Game::Shows("Error Screen/Problem")) << text;
            // The pictures get names such as "empty-home-scene-540x960" and
            // "blind-home-scene-1000x700".
            Game::Photograph(fmt::format("{}-home-scene-{}x{}", text.empty() ? "empty" : "blind", size.x, size.y));
            EXPECT_EQ(game.TakeErrors(problem), 1) << text;
        }
    }
}

TEST(BrokenContent, AHomeSceneThatMakesItsCanvasInCodeShowsIt) {
    // Read as text, this scene has no camera and no canvas either, just like the second case
    // above. The component makes the difference, so no error may appear.
    TestApp game(HomeSceneOf("children: [{ name: Stage, components: [!BrokenContentFixture::MakesItsCanvas {}] }]"));
    ASSERT_TRUE(game.RunUntil([] { return Engine::Scenes::Active().name == "Main Menu"; }, 15));
    game.RunFor(1);
    EXPECT_TRUE(Game::Shows("Banner"));
    EXPECT_EQ(Engine::ErrorScreen::Text(), "");
}

}
}
