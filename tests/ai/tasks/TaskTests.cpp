/*
 * Runs single behaviour tree tasks inside small trees and checks what they leave in the
 * blackboard, the scene or the log. A tree is spawned with its enemy, starts by itself and logs a
 * line at its end, which `RunUntilTreeIsOver` waits for. Tasks that last until they are stopped
 * are put through `Holding`, so tests can look at them both during and after their run.
 */
#include "../Arena.h"
#include "combat/indicators/AttackIndicatorShapes.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"

namespace Testing {
namespace {

using Tasks = Arena;

/// The held tasks run for half a second.
std::string Holding(std::string_view tasks) {
    // The wait is the first child and so controls the node: when it completes, the node ends and
    // takes the held tasks with it, whether or not they are done.
    return fmt::format(
        "!ai!ParallelNode {{ firstNodeIsController: true, children: [!ai!WaitTaskNode {{ waitDuration: 0.5 }}, {}] }}",
        tasks);
}

TEST_F(Tasks, PointTasksStoreTheirPoint) {
    // The enemy stands at (0, 0, 10). An angle of 90 about the origin gives (6, 0, 0), at the
    // default radius of 6. A point 4 above the ground is brought down to it, while one 9 above
    // finds no ground and is stored as it is. A single number fills all three axes, so 1 with an
    // offset of (0, 2, 0) gives (1, 3, 1).
    const std::pair<std::string_view, Vec3> cases[] = {
        {"GetTargetPoint { target: self, offset: [1, 0, 0], resultDestination: { internal: Point } }", {1, 0, 10}},
        {"GetPointAroundTargetTask { target: { vector3Getter: 0 }, orbitAngle: 90, resultDestination: { internal: "
         "Point } }",
         {6, 0, 0}},
        {"SamplePointOnNavMeshTask { point: { vector3Getter: [3, 4, 3] }, resultDestination: { internal: Point } }",
         {3, 0, 3}},
        {"SamplePointOnNavMeshTask { point: { vector3Getter: [3, 9, 3] }, resultDestination: { internal: Point } }",
         {3, 9, 3}},
        {"Vector3OffsetTask { vector3Property: 1, offset: [0, 2, 0], resultProperty: { internal: Point } }", {1, 3, 1}},
        {"Vector3SetTask { vector3Property: { internal: Point }, setTo: self }", {0, 0, 10}},
    };
    for (const auto& [task, expected] : cases) {
        const auto enemy = SpawnTree(fmt::format("!ai!{}", task));
        app.Step();
        EXPECT_LT(Math::Distance(Property<Vec3>(enemy, "Point"), expected), 0.3f) << task;
        // The next case spawns its enemy in the same place, so this one has to go first.
        Engine::Destroy(enemy->Owner());
        app.Step();
    }
}

TEST_F(Tasks, BranchesFollowConditionsAndLinesOfSight) {
    AddWall(5);
    // Three rounds of -2 make `Count` -6. The selector then tries its children in turn: the line
    // to the origin runs at height 1 into the wall, `Count` is not 0, and so the last child raises
    // `Number` from 1 to 1.5.
    const auto enemy = SpawnTree(R"(!ai!SequenceNode [
        !ai!RepeatNode { repeatRule: Count, executionsCount: 3, children: [
            !ai!IntAddOrSubtractTask { targetInt: { internal: Count }, valueToAdd: -2 }] },
        !ai!SelectorNode [
            !ai!LinecastToPointTask { point: { vector3Getter: 0 }, offest: [0, 1, 0], collisionLayers: Obstacle },
            !ai!ConditionTask { conditions: [!PavroKit::BlackboardIntCondition { targetInt: { internal: Count }, value: 0 }] },
            !ai!FloatAddOrSubtractTask { targetFloat: { internal: Number }, valueToAdd: 0.5 }]])");
    ASSERT_TRUE(RunUntilTreeIsOver());
    EXPECT_EQ(Property<int>(enemy, "Count"), -6);
    EXPECT_EQ(Property<float>(enemy, "Number"), 1.5f);
}

TEST_F(Tasks, HeldTasksUndoTheirEffectsWhenTheirBranchEnds) {
    // The module list replaces the template's, so the hits below do not stop the agent and with it
    // the tree. The animator components are there for the `Guard` task.
    const auto enemy =
        SpawnTree(Holding(R"(
        !ai!BoolSetRunningTask { boolProperty: { internal: Flag }, setTo: true },
        !ai!ImmunityTask {},
        !ai!DisableNavMotorAgentTask {},
        !ai!AnimatorBoolSetterTask { animatorParameterName: Guard },
        !ai!ChangeActorLayerRunningTask { targetThisAgent: true, layer: 9 })"),
                  "!hp!Healthy { modules: [!hp!ImmunityModule {}] }, !Engine::Animator {}, !ai!AIAnimator {}");
    // Each call also deals 10 damage. The first is absorbed by the immunity and leaves 100, the
    // second leaves 90, so the calls must be made once each and in this order.
    const auto expectHeld = [&](bool held) {
        Hit(enemy, 10);
        EXPECT_EQ(enemy->GetComponent<Healthy>()->CurrentHealth(), held ? 100 : 90);
        EXPECT_EQ(Property<bool>(enemy, "Flag"), held);
        EXPECT_EQ(enemy->GetComponent<Engine::NavAgent>()->IsEnabled(), !held);
        EXPECT_EQ(enemy->GetComponent<Engine::Animator>()->GetBool("Guard"), held);
        EXPECT_EQ(enemy->Owner()->Layer() == 9, held);
    };
    app.Step(5);
    expectHeld(true);
    ASSERT_TRUE(RunUntilTreeIsOver());
    expectHeld(false);
}

TEST_F(Tasks, AJumpArcsAndEndsOnAPointThatMoved) {
    const auto enemy = SpawnTree(R"(!ai!ParallelNode { firstNodeIsController: true, children: [
        !ai!JumpTransformToPoint { agentTransformIsTarget: true, travelDuration: 1, jumpHeight: 4,
                                   targetPoint: { actorGetter: { external: Target Actor } } },
        !ai!DisableNavMotorAgentTask {}] })");
    // This is about half of the one second jump: 5 of the 10 units along z, and in the air.
    app.Step(31);
    EXPECT_LT(DistanceFrom(enemy, {0, 2, 5}), 0.3f);
    // The target is moved in mid-jump, so the landing shows that the task follows the actor and
    // not the point it had at the start.
    player->Owner()->SetPosition({4, 0, 0});
    ASSERT_TRUE(RunUntilTreeIsOver());
    EXPECT_LT(DistanceFrom(enemy, {4, 0, 0}), 0.3f);
}

TEST_F(Tasks, ATeleportAndARandomWalkStayInTheirArea) {
    const auto enemy = SpawnTree(R"(!ai!SequenceNode [
        !ai!SetNavMotorPositionTask { targetPosition: { vector3Getter: [20, 2, 20] }, navMeshArea: 1 },
        !ai!GoToRandomPointTask { searchAreaSize: [6, 0, 6], areaMask: 1 }])");
    ASSERT_TRUE(RunUntilTreeIsOver());
    // The teleport point lies 2 above the ground and is brought down to it. The search area
    // reaches 3 units to each side, so its corner is about 4.24 away. The lower bound shows that
    // the enemy also walked.
    EXPECT_LT(DistanceFrom(enemy, {20, 0, 20}), 4.3f);
    EXPECT_GT(DistanceFrom(enemy, {20, 0, 20}), 0.3f);
}

TEST_F(Tasks, ALineFollowsItsTargetAndAnEndedTaskLeavesItToItsNextUser) {
    app.Spawn("from: Indicators");
    const std::string tree = Holding(R"(
        !ai!LineThroughTargetTask { startPoint: self, target: { vector3Getter: 0 }, storageProperty: { internal: Thing } },
        !ai!LineThroughTargetUpdateTask { startPoint: self, target: { actorGetter: { external: Target Actor } },
                                          attackIndicator: { internal: Thing } })");
    // `HitTrackerTask` waits for a hit that never comes. It keeps this tree running after its line
    // has ended, which the last step of the test needs.
    const auto first = SpawnTree(fmt::format("!ai!SequenceNode [{}, !ai!HitTrackerTask {{}}]", tree));
    player->Owner()->SetPosition({5, 0, 10});
    app.Step(2);
    const auto line = Engine::Scenes::Find<LineAttackIndicator>();
    // The line was laid towards the origin and has turned to the player's new place at x = 5. It
    // ends 2 units beyond its target.
    EXPECT_LT(Math::Distance(line->GetEndPosition(), Vec3(7, 0, 10)), 0.3f);
    app.RunFor(1);
    EXPECT_FALSE(Engine::Scenes::Find<LineAttackIndicator>());

    SpawnTree(tree);
    app.Step(2);
    // The first enemy's line task ended long ago, so stopping its tree must not remove the line
    // that the second enemy is showing now.
    first->Stop();
    EXPECT_TRUE(Engine::Scenes::Find<LineAttackIndicator>());
}

TEST_F(Tasks, ATaskThatLacksSomethingSaysSoOnceAndGoesOn) {
    // What each task lacks is either left out of its fields or absent from the scene: no indicator
    // handler is spawned here, and the enemy has no animator. `Shared` does exist but is a
    // blackboard, so it is the wrong kind of object for these fields.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ChaseTargetTask {}", "no target actor"},
        {"GoThroughTargetTask {}", "no target actor"},
        {"GetActorFuturePosition { target: self }", "no rigid body"},
        {"MoveTransformToPoint {}", "no object to move"},
        {"CircleAtTargetTask { target: self }", "no attack indicators handler"},
        {"ChargeAttackIndicatorTask { indicator: Shared }", "no attack indicator"},
        {"AnimatorCrossFadeStateTask {}", "no animator"},
        {"AnimatorTriggerSetterTask {}", "no AI animator"},
        {"ChangeActorLayerRunningTask {}", "no target actor"},
        {"ControlCategoryToggleTask { targetActor: self }", "no control category"},
        {"HideHealthBarTask { healthBar: Shared }", "not a HealthBar component"},
        {"PlayParticleSystemTask { particles: Shared }", "not a particle system component"},
    };
    for (const auto& [task, error] : cases) {
        // The repeat node starts the task again and again for half a second, so a message given at
        // each start would be counted more than once.
        SpawnTree(Holding(fmt::format("!ai!RepeatNode [!ai!{}]", task)));
        EXPECT_TRUE(RunUntilTreeIsOver()) << task;
        // Three cases share the text "no target actor", so the count of 1 also relies on
        // `TakeErrors` removing what it has counted.
        EXPECT_EQ(app.TakeErrors(error), 1) << task;
    }
}

}
}
