#include <gtest/gtest.h>

#include "puzzle/crowd/KeptAgent.h"

using namespace PavroKit;
using namespace PavroKit::Puzzle;

TEST(KeptAgent, AJumpKeepsTheBlockThatItsTakeOffFoundAndAnOlderRecordStillReads) {
    const KeptAgent jump{.motion = KeptAgent::Motion::Jumping,
                         .queued = 4,
                         .position = {0, 0, -1},
                         .forward = {0, 0, 1},
                         .at = 2.5f,
                         .progress = 0.1f,
                         .color = "puzzle/colors/Red",
                         .jump = "puzzle/commands/Jump",
                         .obstruction = Character::Obstruction{.cell = 3, .threshold = 0.7532471f}};
    const auto back = KeptAgent::Parse(jump.ToText());
    ASSERT_TRUE(back && back->obstruction);
    EXPECT_EQ(back->obstruction->cell, 3);
    EXPECT_EQ(back->obstruction->threshold, 0.7532471f);

    // A take-off that found nothing in the way is not one that was never asked.
    KeptAgent clear = jump;
    clear.obstruction = Character::Obstruction{};
    const auto cleared = KeptAgent::Parse(clear.ToText());
    ASSERT_TRUE(cleared && cleared->obstruction);
    EXPECT_EQ(cleared->obstruction->cell, 0);

    // As saves from before jumps kept their block have it: the jump resumes, and looks for blocks as it is taken up.
    const auto older = KeptAgent::Parse("j,4,0,0,-1,0,0,1,2.5,0.1,0,0,0,0|puzzle/colors/Red|puzzle/commands/Jump");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->motion, KeptAgent::Motion::Jumping);
    EXPECT_EQ(older->progress, 0.1f);
    EXPECT_FALSE(older->obstruction);
    const auto olderStep = KeptAgent::Parse("w,2,0,0,-1,0,0,1,2.5,0.4,0,0,0,1|puzzle/colors/Red|");
    ASSERT_TRUE(olderStep);
    EXPECT_TRUE(olderStep->blocked);

    for (const std::string_view broken :
         {"j,4,0,0,-1,0,0,1,2.5,0.1,0,0,0,0,3|puzzle/colors/Red|puzzle/commands/Jump",
          "j,4,0,0,-1,0,0,1,2.5,0.1,0,0,0,0,-1,0.5|puzzle/colors/Red|puzzle/commands/Jump",
          "j,4,0,0,-1,0,0,1,2.5,0.1,0,0,0,0,3,nan|puzzle/colors/Red|puzzle/commands/Jump"})
        EXPECT_FALSE(KeptAgent::Parse(broken)) << broken;
}

TEST(KeptAgent, KeepsItsMomentToTheMicrosecondAfterADayOfTheSection) {
    // Where a float of the section's clock is off by some milliseconds: a step resumed from it would be off by a
    // hundredth of a cell.
    const KeptAgent step{.motion = KeptAgent::Motion::Walking,
                         .queued = 2,
                         .position = {0, 0, -1},
                         .forward = {0, 0, 1},
                         .at = 86'400.123457,
                         .progress = 0.25f,
                         .target = {0, 0, 0},
                         .color = "puzzle/colors/Red"};
    const auto back = KeptAgent::Parse(step.ToText());
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->at, step.at, 1e-6);
}
