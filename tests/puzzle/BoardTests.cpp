/*
 * Plays out the puzzle's rules on a straight lane: agents are sent from z = 0, tiles and command
 * pads are put in their way, and after some simulated time their place, height and activity tell
 * what happened. The fixture builds the lane, the managers and a section whose colours come in the
 * order red, red, blue, and the tests count on that order to get an agent of the colour they want.
 * Grid rounding and block shapes are tested at the end without the lane.
 */
#include "kit/TestApp.h"
#include "puzzle/crowd/CrowdController.h"
#include "puzzle/crowd/CrowdSpawner.h"
#include "puzzle/editor/StaticBlockTile.h"
#include "puzzle/flow/LevelManager.h"
#include "puzzle/grid/FillingTiles.h"

using namespace PavroKit;
using namespace PavroKit::Puzzle;

namespace {

/// A lane of tiles from z = 0 to 7, on which agents start at 0 and walk five cells a second.
class Lane : public testing::Test {
protected:
    // The tiles are set up before the section starts. The doubled braces are for fmt, which turns
    // them into the single ones YAML needs.
    void SetUp() override {
        for (int z = 0; z < 8; ++z)
            app.Spawn<Tile>(fmt::format("{{ position: [0, 0, {}], components: [!PavroKit::Puzzle::Tile {{}}] }}", z))
                ->InitializeTile();
        const auto manager = app.Spawn<LevelManager>(R"(
components:
  - !PavroKit::Puzzle::LevelManager {}
  - !PavroKit::Puzzle::CommandsExecutor {}
  - !PavroKit::Puzzle::CrowdController {}
  - !PavroKit::Puzzle::CrowdSpawner { agents: [RedAgent, BlueAgent], maxAgentsPerColor: 3 })");
        manager->StartSection(app.Spawn<LevelSection>(R"(
active: false
components: [!PavroKit::Puzzle::LevelSection { characterColors: [Red, Red, Blue] }])"));
    }

    // T must be a component that the text creates. The frame stepped afterwards lets the new tile
    // settle before an agent is sent towards it.
    template <class T = Tile>
    Ref<T> Put(int z, std::string_view component, std::string_view children = "") {
        const auto tile = app.Spawn<T>(fmt::format(
            "position: [0, 0, {}]\ncomponents: [!PavroKit::Puzzle::{}]\nchildren: [{}]", z, component, children));
        app.Step();
        return tile;
    }

    // The colour defaults to YAML's null, which makes a pad that works for agents of either
    // colour.
    void PutPad(int z, std::string_view command, std::string_view color = "~") {
        Put(z, "FixedCommandTile { fixedCommandObject: '@Pad' }",
            fmt::format("{{ name: Pad, components: [!PavroKit::Puzzle::CommandObject {{ commandData: "
                        "{{ command: !PavroKit::Puzzle::{}, colorID: {} }} }}] }}",
                        command, color));
    }

    // The exit is a child of the portal and its position is relative, so it lies ten cells to the
    // side in the same row. An agent's x therefore tells whether it was teleported.
    void PutPortal(int z, std::string_view color) {
        Put(z, fmt::format("PortalTile {{ requiredColor: {}, portalOutro: '@Exit' }}", color),
            "{ name: Exit, position: [10, 0, 0], components: [!PavroKit::Puzzle::PortalTile { portalOutro: '@' }] }");
    }

    /// The next of red, red, blue.
    Ref<Character> Send() {
        const Ref<Character> agent = CrowdSpawner::Instance()->RequestAgent(true);
        agent->Owner()->SetPositionAndRotation(Math::Zero, Math::Identity);
        return agent;
    }

    /// Whether the agent is still there two seconds on, on the ground, at its own size and about ten cells further.
    bool WalksOn(const Ref<Character>& agent) {
        // Two seconds at five cells a second make 10 cells, and the lower bound of 8 leaves room
        // for jumps. Calling this moves the whole scene on, so agents sent earlier walk too and
        // timers run.
        app.RunFor(2);
        const SceneObject& body = *agent->Owner();
        return body.IsActiveSelf() && body.LocalScale() == Math::One && body.Position().y == 0 &&
               body.Position().z > 8 && body.Position().z <= 10;
    }

    Testing::TestApp app{
        {.files = {
             {"Red.asset.yaml", "!PavroKit::Puzzle::ColorID {}"},
             {"Blue.asset.yaml", "!PavroKit::Puzzle::ColorID {}"},
             {"RedAgent.template.yaml", "components: [!PavroKit::Puzzle::Character { colorID: Red }]"},
             {"BlueAgent.template.yaml", "components: [!PavroKit::Puzzle::Character { colorID: Blue }]"},
         }}};
};

}

TEST_F(Lane, ColoursCycleAndTheOldestOfAColourMakesRoom) {
    std::string order;
    // Six requests give four reds and two blues. With at most three of a colour, the fourth red
    // costs the first one its place: RRBRRB becomes RBRRB.
    for (int i = 0; i < 6; ++i) {
        order += Send()->ColorID()->Name().front();
        app.Step();
    }
    EXPECT_EQ(order, "RRBRRB");
    order.clear();
    for (const Ref<Character>& agent : CrowdController::Instance()->AllAgents())
        order += agent->ColorID()->Name().front();
    EXPECT_EQ(order, "RBRRB");
}

TEST_F(Lane, AStepOfWholeFramesMeetsItsBorderAndItsEndOnTheirFrames) {
    // At five cells a second a cell is twelve frames and its border six, which the sum of the frame times all but
    // ties: the step meets each on that frame, not on the one after.
    const auto agent = Send();
    // This frame only starts the step. The border follows 5 + 1 = 6 frames later and the end
    // another 5 + 1 after that, twelve in all.
    app.Step();
    ASSERT_TRUE(agent->step.IsMoving);
    app.Step(5);
    EXPECT_FALSE(agent->step.TriggeredTileBorderEnter);
    app.Step();
    EXPECT_TRUE(agent->step.TriggeredTileBorderEnter);
    app.Step(5);
    EXPECT_TRUE(agent->step.IsMoving);
    app.Step();
    EXPECT_FALSE(agent->step.IsMoving);
    EXPECT_EQ(agent->Owner()->Position(), Vec3(0, 0, 1));
}

TEST_F(Lane, AGoalFillsDrainsAndDecays) {
    app.AllowErrors("SFX Player is not enabled");
    const auto goal =
        Put<GoalTile>(1, "GoalTile { requiredColor: Red, progressIncreasePerAgent: 0.6, progressSlider: '@Bar' }",
                      "{ name: Bar, components: [!Engine::Slider {}] }");
    // The first red brings 0.6, the second would make 1.2 and is capped at 1, and the blue one
    // takes 0.2 away. The goal takes in the agent in each case.
    for (const float expected : {0.6f, 1.f, 0.8f}) {
        const auto agent = Send();
        app.RunFor(0.5f);
        EXPECT_FLOAT_EQ(goal->CurrentProgress(), expected);
        EXPECT_FALSE(agent->Owner()->IsActiveSelf());
    }
    // The wrong agent did not put the decay off.
    app.RunFor(2.2f);
    EXPECT_NEAR(goal->CurrentProgress(), 0.5f, 0.02f);
}

TEST_F(Lane, AKeyHoldsItsBlockOpenOnlyWhileItIsFull) {
    const auto key =
        Put<KeyTile>(1, "KeyTile { requiredColor: Red, blockTile: '@Block' }",
                     "{ name: Block, position: [0, 0, 2], components: [!PavroKit::Puzzle::DespawnerTile {}] }");
    const auto block = key->Owner()->FindChild("Block");
    const auto first = Send();
    ASSERT_TRUE(app.RunUntil([&] { return !first->Owner()->IsActiveSelf(); }));
    // The block is a child of the key, so it stands at z = 1 + 2 = 3 and the agent is gone just
    // before that cell. One red did not fill the key.
    EXPECT_NEAR(first->Owner()->Position().z, 2.3f, 0.1f);

    // The second red fills the key, which sinks the block in time for that same agent to pass.
    EXPECT_TRUE(WalksOn(Send()));
    EXPECT_EQ(block->LocalPosition().y, -1.891f);
    app.RunFor(2);
    // Left alone the key drains and the block rises again. The next agent is blue, which the key
    // does not accept, so it is caught.
    EXPECT_EQ(block->LocalPosition().y, 1);
    EXPECT_FALSE(WalksOn(Send()));
}

TEST_F(Lane, OnlyABlockableJumpEndsAtABlock) {
    Put(2, "DespawnerTile {}");
    // The jump goes from 1 to 3, right over the block at 2.
    PutPad(1, "JumpCommand { jumpLength: 2 }");
    EXPECT_TRUE(WalksOn(Send()));
    // This pad takes the place of the one already on cell 1.
    PutPad(1, "JumpCommand { jumpLength: 2, canBeBlockedDuringJump: true }");
    const auto blocked = Send();
    EXPECT_FALSE(WalksOn(blocked));
    // The agent was cut off in its jump and still has its normal size.
    EXPECT_EQ(blocked->Owner()->LocalScale(), Math::One);
}

TEST_F(Lane, AJumpGoesOnWhenItsBlockOpensInMidAirAndShutsBehindIt) {
    const auto block = Put(3, "DespawnerTile {}");
    PutPad(1, "JumpCommand { jumpLength: 3, canBeBlockedDuringJump: true }");
    const auto agent = Send();
    // Height is 0 on the ground, so this is the moment the jump has begun. The block at 3 is
    // opened only now, to show that it is not judged once and for all at take-off.
    ASSERT_TRUE(app.RunUntil([&] { return agent->Owner()->Position().y > 0; }));
    block->SetActiveState(false);
    // Past it, and still in the air.
    ASSERT_TRUE(app.RunUntil([&] { return agent->Owner()->Position().z > 3.2f; }));
    block->SetActiveState(true);
    app.RunFor(1);
    EXPECT_GT(agent->Owner()->Position().z, 5);
}

TEST_F(Lane, JumpsChainAndLandOnTurns) {
    PutPad(1, "JumpCommand { jumpLength: 2 }");
    PutPad(3, "JumpCommand { jumpLength: 2 }");
    // Lies under the second jump, from 3 to 5, so an agent that walked from 3 and did not jump
    // again would be lost here.
    Put(4, "DespawnerTile {}");
    PutPad(5, "DirectionCommand { direction: Right }", "Red");
    const auto red = Send();
    // The second red is sent just to move the cycle on to blue, which is to cross the red turn
    // unaffected.
    Send();
    EXPECT_TRUE(WalksOn(Send()));
    EXPECT_EQ(red->Owner()->Position().z, 5);
    // Of the roughly ten cells, five went forward to the turn and the rest went to the right.
    EXPECT_NEAR(red->Owner()->Position().x, 4.4f, 0.5f);
}

TEST_F(Lane, AJumpIntoAPortalTeleportsOnlyItsColour) {
    PutPad(1, "JumpCommand { jumpLength: 2, jumpScale: 2 }");
    PutPortal(3, "Blue");
    // The first two agents are red and land on the portal as on plain ground; the blue one comes
    // out at x = 10. WalksOn also checks that the doubled scale of the jump is gone after the
    // teleport.
    for (const float x : {0.f, 0.f, 10.f}) {
        const auto agent = Send();
        EXPECT_TRUE(WalksOn(agent));
        EXPECT_EQ(agent->Owner()->Position().x, x);
    }
}

TEST_F(Lane, AJumpOfNoLengthIsReportedOnceAndWalkedOver) {
    // One cell is the shortest jump allowed, and it lands on the faulty pad at 2. Two agents cross
    // that pad and the error still comes once.
    PutPad(1, "JumpCommand { jumpLength: 1 }");
    PutPad(2, "JumpCommand { jumpLength: 0 }");
    Send();
    EXPECT_TRUE(WalksOn(Send()));
    EXPECT_EQ(app.TakeErrors("at least one cell"), 1);
}

TEST(Grid, HalvesRoundToTheEvenCell) {
    // 2.5 goes down to 2 and 3.5 up to 4, so cells at halves are not always rounded the same way;
    // -0.5 goes to 0.
    EXPECT_EQ(ToGridKey({2.5f, 0, -0.5f}), GridKey(2, 0, 0));
    EXPECT_EQ(ToGridKey({3.5f, 0, 1.5f}), GridKey(4, 0, 2));
}

TEST(StaticBlock, TakesItsShapeAndTurnFromItsNeighbours) {
    using enum BlockStyle;
    using namespace Engine::Math;
    // The first case sets its neighbour two cells away, which is too far to count and leaves the
    // style at None. The angles are turns about the y axis in degrees.
    const std::vector<std::tuple<std::vector<Vec3>, BlockStyle, float>> cases = {
        {{Right * 2.f}, None, 0},
        {{Back}, OneSide, 180},
        {{Right, Left}, TwoSidesStraight, 90},
        {{Forward, Left}, TwoSidesCorner, 270},
        {{Forward, Back, Left}, ThreeSides, 270},
        {{Forward, Back, Left, Right}, FourSides, 0},
    };
    for (const auto& [neighbours, style, angle] : cases) {
        // A new app for each case, so that the clones of the last one are not counted as
        // neighbours.
        Testing::TestApp app;
        const auto block =
            app.Spawn<StaticBlockTile>("components: [!PavroKit::Puzzle::StaticBlockTile { currentBlock: '@' }]");
        for (const Vec3& place : neighbours)
            Engine::Clone(block, place, Identity);
        // The clones have to stand before this call, which works out the style that the rotation
        // below is given.
        block->UpdateNeighborsData();
        block->RotateAccordingToStyle(block->Style());
        EXPECT_EQ(block->Style(), style);
        EXPECT_NEAR(block->Owner()->EulerAngles().y, angle, 0.01f);
    }
}
