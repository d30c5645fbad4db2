/*
 * Loses a level on purpose and measures the results window that follows, in a tall and a wide
 * screen. The rows are read from the laid-out objects and sorted by height on the screen, so that
 * gaps between neighbours can be compared.
 */
#include "play/Survivor.h"

#include "engine/ui/Graphic.h"

using namespace PavroKit;
using Testing::Survivor;

namespace {

/// A row of the results window that the player sees, in screen pixels.
struct Row {
    std::string name;
    float top = 0;
    float bottom = 0;
    bool showsSomething = false;
};

/// The rows of the results window that take room, from the top.
std::vector<Row> RowsOfTheResults() {
    std::vector<Row> rows;
    for (const auto& child : Engine::Scenes::FindObject("Results/Window")->Children()) {
        const auto rect = child->GetComponent<Engine::Rect>();
        // Hidden children, those without a rectangle and those of no height take no room, so they
        // would spoil the gaps.
        if (!child->IsActiveSelf() || !rect || rect->Height() == 0)
            continue;
        // Corner 2 is at the top and corner 0 at the bottom, with y growing upwards.
        const auto corners = rect->WorldCorners();
        rows.push_back(
            {child->Name(), corners[2].y, corners[0].y, !child->GetComponentsInChildren<Engine::Graphic>().empty()});
    }
    std::ranges::sort(rows, std::ranges::greater(), &Row::top);
    return rows;
}

TEST(Endings, ADefeatShowsItsSectionsEvenlyWithNoRoomForWhatItLacks) {
    for (const Engine::Vec2Int& size : {Engine::Vec2Int(540, 960), {1000, 700}}) {
        Survivor game("Main Menu", 1, [size] { Engine::Screen::SetSize(size.x, size.y); });
        // A player who doesn't move is sure to be beaten, which brings up the offer to revive.
        game.standsStill = true;
        game.Choose("Play");
        game.AwaitLevel("Meadow");
        ASSERT_EQ(game.PlayUntil({"Revive Popup", "Results"}), "Revive Popup");
        game.Choose("Decline");
        ASSERT_TRUE(game.RunUntilShown("Results"));
        game.RunFor(2);
        game.Photograph(fmt::format("defeat-{}", size.x));
        EXPECT_TRUE(game.Shows("Defeat"));

        const std::vector<Row> rows = RowsOfTheResults();
        ASSERT_GE(rows.size(), 4u);
        // The first gap is the measure for the rest. If row 0 ends at 700 and row 1 starts at 680,
        // each later gap must be 20, give or take a pixel.
        const float spacing = rows[0].bottom - rows[1].top;
        EXPECT_GT(spacing, 0);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(rows[i].showsSomething) << rows[i].name << " takes room for nothing at " << size.x;
            if (i > 0)
                EXPECT_NEAR(rows[i - 1].bottom - rows[i].top, spacing, 1)
                    << "above " << rows[i].name << " at " << size.x;
        }
    }
}

}
