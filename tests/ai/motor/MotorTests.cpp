/*
 * Drives the motor of an enemy without a brain directly, so that nothing but the test moves it.
 * The fixture counts completions and interruptions through two callbacks, and tests compare these
 * counts with positions, speeds and the numbers that the motor returns. A started action returns
 * its id, and a refused one returns -1.
 */
#include "../Arena.h"
#include "ai/motor/AINavMotor.h"

namespace Testing {
namespace {

using namespace Motor;
using enum AIMotor::ActionCategories;

class NavMotor : public Arena {
protected:
    NavMotor() { app.Step(); }

    [[nodiscard]] bool RunUntilCompleted() {
        return app.RunUntil([this, before = completions] { return completions > before; }, 20);
    }

    // The order matters here: `motor` is taken from `enemy`, and the constructor's frame runs
    // after both exist.
    Ref<Enemy> enemy = SpawnWith("");
    Ref<AINavMotor> motor = enemy->GetComponent<AINavMotor>();
    int completions = 0;
    int interruptions = 0;
    Callback<> completed = [this] { ++completions; };
    Callback<> interrupted = [this] { ++interruptions; };
};

TEST_F(NavMotor, ACategoryRunsOneActionAndRefusesWhileBlocked) {
    EXPECT_EQ(motor->GoToPoint({5, 0, 10}, completed, interrupted), 1);
    EXPECT_EQ(motor->GoToPoint({-5, 0, 10}, completed, interrupted), 0);
    // Action 1 was replaced by action 0, which is its one interruption. Neither its old id nor
    // another category may touch the running action.
    motor->StopAction(1, MainMovement);
    motor->InterruptCategoryActiveAction(MainRotation);
    EXPECT_EQ(interruptions, 1);
    ASSERT_TRUE(RunUntilCompleted());
    EXPECT_LT(DistanceFrom(enemy, {-5, 0, 10}), 0.3f);

    motor->GoToPoint(Math::Zero, completed, interrupted);
    // Blocking also interrupts what is running, hence the second interruption.
    motor->Category(MainMovement).AddActionBlocker("rooted");
    EXPECT_EQ(interruptions, 2);
    EXPECT_EQ(motor->GoToPoint(Math::Zero), -1);
    EXPECT_EQ(app.TakeErrors("Can't start new action"), 1);
    motor->Category(MainMovement).RemoveActionBlocker("rooted");

    // The next action starts inside the callback of the one that ends. Only the second counts as
    // completed, so the wait lasts until (0, 0, 5).
    motor->GoToPoint({-4, 0, 10}, [this] { motor->GoToPoint({0, 0, 5}, completed); });
    ASSERT_TRUE(RunUntilCompleted());
    EXPECT_LT(DistanceFrom(enemy, {0, 0, 5}), 0.3f);
}

TEST_F(NavMotor, AChaseFollowsTheMultiplierAndEndsWithItsTarget) {
    motor->ChaseTarget({.target = player->Owner(), .chaseSpeed = 4}, completed, interrupted);
    motor->SetMovementSpeedMultiplier("slow", 0.5f);
    // The chase speed of 4 times 0.5. Once the chase is over, the agent's own 3.5 applies, still
    // halved to 1.75 until the multiplier is reset.
    EXPECT_EQ(motor->NavAgent()->Speed(), 2);

    Engine::Destroy(player->Owner());
    app.Step(3);
    EXPECT_EQ(interruptions, 1);
    EXPECT_EQ(motor->NavAgent()->Speed(), 1.75f);
    motor->ResetMovementSpeedMultiplier("slow");
    EXPECT_EQ(motor->NavAgent()->Speed(), 3.5f);
}

TEST_F(NavMotor, AChaseCrossesALinkEvenWithoutASpeedOfItsOwn) {
    // The first ground ends at z = 30 and this one begins at 35, so the link is the only way over.
    app.Spawn("{ position: [0, -0.5, 40], scale: [10, 1, 10], components: [!Engine::BoxCollider {}, "
              "!Engine::NavSurface {}] }");
    app.Spawn("components: [!Engine::NavLink { start: [0, 0, 29], end: [0, 0, 36] }]");
    player->Owner()->SetPosition({0, 0, 42});
    motor->ChaseTarget({.target = player->Owner(), .stoppingDistance = 1, .completeOnArrival = true}, completed);
    ASSERT_TRUE(RunUntilCompleted());
    EXPECT_NEAR(enemy->Owner()->Position().z, 41, 0.3f);
}

TEST_F(NavMotor, GoingAroundKeepsTheDistance) {
    motor->GoToPointAroundTarget({.targetPoint = Math::Zero, .curDistanceIsOrbitDistance = true, .angle = 90},
                                 completed);
    ASSERT_TRUE(RunUntilCompleted());
    // The orbit keeps the present distance of 10, and 90 degrees from (0, 0, 10) lead to (10, 0,
    // 0).
    EXPECT_LT(DistanceFrom(enemy, {10, 0, 0}), 0.3f);
}

TEST_F(NavMotor, ADashTakesItsTimeAndRespectsObstacles) {
    AddWall(-4.5f);
    app.Step();
    // The wall fills z from -5 to -4. A target behind it is refused, yet `completed` is still
    // called, so a caller is not left waiting.
    GoThroughPointAction::Request dash{.targetPoint = {0, 0, -8}, .speed = 10, .obstaclesLayerMask = LayerMask::Of(2)};
    EXPECT_EQ(motor->GoThroughPoint(dash, completed), -1);
    EXPECT_EQ(completions, 1);

    dash.targetPoint = Math::Zero;
    // Here only the extra distance meets the wall, so the dash is cut short at about -3.5 and not
    // refused. After one second at speed 10 it has come from z = 10 to the origin, with the nav
    // agent off until the end.
    dash.distanceAfterTarget = 20;
    motor->GoThroughPoint(dash, completed);
    app.RunFor(1);
    EXPECT_FALSE(motor->NavAgent()->IsEnabled());
    EXPECT_LT(DistanceFrom(enemy, Math::Zero), 0.3f);
    ASSERT_TRUE(RunUntilCompleted());
    EXPECT_TRUE(motor->NavAgent()->IsEnabled());
    EXPECT_NEAR(enemy->Owner()->Position().z, -3.5f, 0.5f);

    motor->SetMovementSpeedMultiplier("rooted", 0);
    motor->GoThroughPoint({.targetPoint = {0, 0, 10}}, completed);
    // A multiplier of 0 must not hold the dash up for ever: one frame is enough to arrive.
    app.Step();
    EXPECT_LT(DistanceFrom(enemy, {0, 0, 10}), 0.3f);
}

}
}
