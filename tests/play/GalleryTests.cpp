/*
 * Taps through the Gallery scene's panels and checks that what each button opens, moves or counts
 * can be seen. The fixture launches the scene anew for each test, and Use leaves time after each
 * tap for motion to finish, so the checks read settled positions.
 */
#include "engine/graphics/Camera.h"
#include "play/Game.h"

using Engine::Scenes;
using Testing::Game;
using Testing::TextOf;

namespace {

class Gallery : public testing::Test {
protected:
    void Use(std::string_view button) {
        Testing::TapWhenReady(game, button);
        game.RunFor(0.8f);
    }

    Game game{"Gallery"};
};

TEST_F(Gallery, TheKitOpensAndClosesWhileTheWorldMoves) {
    EXPECT_TRUE(game.RunUntil([] { return TextOf("Sighting") == "In sight!"; }));
    Game::Photograph("gallery-1-world");
    // Each triple holds the button that opens a panel, the panel's name and the button that closes
    // it.
    for (const auto& [open, shown, close] :
         {std::array{"Side menu", "Drawer", "Put away"}, {"Pop-up", "Notice", "Dismiss"}}) {
        Use(open);
        EXPECT_TRUE(Game::Shows(shown));
        Game::Photograph(fmt::format("gallery-2-{}", shown));
        Use(close);
        EXPECT_FALSE(Game::Shows(shown));
    }

    const auto distanceToSpinner = [] {
        return glm::distance(Engine::Camera::Main()->Owner()->Position(), Scenes::FindObject("Spinner")->Position());
    };
    Use("Zoom in");
    const float near = distanceToSpinner();
    Game::Photograph("gallery-3-near");
    Use("Zoom out");
    // The camera has to end more than 3 units further from the spinner than it was when zoomed in.
    EXPECT_GT(distanceToSpinner(), near + 3);
    Use("Shake");
}

TEST_F(Gallery, WidgetsAnswerThePointer) {
    Use("Open widgets");
    // A drag of 200 pixels to the left is enough to turn the page, and page 2 must come to rest in
    // the pager's middle.
    Testing::Drag(game, "Pager", Testing::Spot("Pager").point - Engine::Vec2(200, 0));
    game.RunFor(0.5f);
    EXPECT_NEAR(Testing::Spot("Page 2").point.x, Testing::Spot("Pager").point.x, 0.5f);
    Game::Photograph("gallery-4-pages");

    Use("Tab Motions");
    Use("Start timer");
    Use("Show bolt");
    Use("Pause timer");
    EXPECT_FALSE(Game::Shows("Pager"));
    EXPECT_EQ(Scenes::FindObject("In and Out")->LocalScale().x, 1);
    // The stopwatch runs through two waits of 0.8 seconds, after "Start timer" and after "Show
    // bolt", so it is paused at about 1.6 and reads one whole second.
    EXPECT_EQ(TextOf("Stopwatch"), "00:01");
    Game::Photograph("gallery-5-motions");
    Use("Widgets/Back");
    EXPECT_TRUE(Game::Shows("Open services"));
}

TEST_F(Gallery, ServicesComeAndGo) {
    Use("Open services");
    Use("Ask");
    Game::Photograph("gallery-6-question");
    Use("Confirm");
    EXPECT_EQ(TextOf("Message"), "Glad to hear it.");
    Use("Bubble");
    Game::Photograph("gallery-7-bubble");
    Use("Tooltip");
    EXPECT_TRUE(Game::Shows("Tip Body"));

    Use("Highlight");
    Game::Photograph("gallery-8-highlight");
    // The highlight keeps taps from the other buttons but not from its own, so a second tap on it
    // gives them back.
    EXPECT_FALSE(Testing::CanTap("Ask"));
    Use("Highlight");
    EXPECT_TRUE(Testing::CanTap("Ask"));
}

}
