#include "app/GameHooks.h"
#include "engine/loop/BuildInfo.h"
#include "engine/ui/ErrorScreen.h"
#include "play/Game.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace Testing {
namespace {

using testing::HasSubstr;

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
    EXPECT_EQ(game.TakeErrors("There is no scene 'Nowhere'"), 1);
}

}
}
