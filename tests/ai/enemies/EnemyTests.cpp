/*
 * Plays whole fights with five sample brains and checks what the player and the enemies suffer
 * from them. The brains are YAML constants that the fixture hands to `Arena` as asset files, and
 * tests spawn enemies with them by name. Most brains loop through approaching, attacking and
 * waiting, so the expected damage follows from their distances, speeds and pauses. Further tests
 * cover flinching, death, resistances and the allocations of a large crowd.
 */
#include "../Arena.h"
#include "combat/indicators/AttackIndicatorShapes.h"
#include "combat/projectiles/Projectile.h"
#include "kit/AllocationCounter.h"

namespace Testing {
namespace {

// Chase and bite run side by side, and the chase must not complete on arrival or it would stop
// following. The contact task completes as soon as it starts, so the wait sets the pace: one bite
// each half second.
constexpr auto chaser = R"(!ai!Brain
layers:
  - - !ai!BehaviourTreeState
      internalBehaviourTree: !ai!ParallelNode
        - !ai!ChaseTargetTask { target: { external: Target Actor }, completeOnArrival: false }
        - !ai!RepeatNode
          - !ai!SequenceNode
            - !ai!ContactDamageTask { completeOnStart: true, layerMask: Player, width: 1.5, damage: 1 }
            - !ai!WaitTaskNode { waitDuration: 0.5 }
)";

// A separate asset because both the shooter and the boss use it. The steps run in order, so the
// arrow leaves only once the enemy is within 7 units and has turned to the player.
constexpr auto shooting = R"(!ai!BehaviourTree
behaviourTree: !ai!RepeatNode
  - !ai!SequenceNode
    - !ai!ChaseTargetTask { target: { external: Target Actor }, stoppingDistance: 7 }
    - !ai!BodyLookAtTargetTask { target: { external: Target Actor }, lookSpeed: 10, completeOnAlign: true }
    - !ai!StraightProjectileTask
      projectile: Arrow:Projectile
      damage: 6.5
      speed: 12
      spawnPoint: self
      aimPoint: { actorGetter: { external: Target Actor } }
    - !ai!WaitTaskNode { waitDuration: 2 }
)";

constexpr auto shooter = "!ai!Brain { layers: [[!ai!BehaviourTreeState { externalBehaviourTree: Shooting }]] }";

// The landing point may lie up to 1 unit from the player. No damage is set, so the test sees the
// default of 10.
constexpr auto lobber = R"(!ai!Brain
layers:
  - - !ai!BehaviourTreeState
      internalBehaviourTree: !ai!RepeatNode
        - !ai!SequenceNode
          - !ai!ChaseTargetTask { target: { external: Target Actor }, stoppingDistance: 9 }
          - !ai!ObliquetProjectileTask
            obliqueProjectile: Bomb:Projectile
            spawnPoint: self
            landingPoint: { actorGetter: { external: Target Actor } }
            extraLandingRadius: 1
          - !ai!WaitTaskNode { waitDuration: 3 }
)";

// The player's position is stored once in `Aim`, and both the lane and the dash use it, so the
// dash goes where the lane was shown even if the player has moved. In each parallel node the first
// child decides the length: the wait for the warning, the dash for the damage. The lane task
// stands before the charge task, which reads the indicator that the former stores.
constexpr auto dasher = R"(!ai!Brain
blackboard:
  objectProperties: { Indicator: ~ }
  vector3Properties: { Aim: 0 }
layers:
  - - !ai!BehaviourTreeState
      internalBehaviourTree: !ai!RepeatNode
        - !ai!SequenceNode
          - !ai!ChaseTargetTask { target: { external: Target Actor }, stoppingDistance: 6 }
          - !ai!GetTargetPoint { target: { actorGetter: { external: Target Actor } }, resultDestination: { internal: Aim } }
          - !ai!ParallelNode
            firstNodeIsController: true
            children:
              - !ai!WaitTaskNode { waitDuration: 1 }
              - !ai!RectThroughTargetTask
                target: { vector3Getter: { internal: Aim } }
                distanceAfterTarget: 3
                storageProperty: { internal: Indicator }
              - !ai!ChargeAttackIndicatorTask { indicator: { internal: Indicator }, chargeDuration: 1 }
          - !ai!ParallelNode
            firstNodeIsController: true
            children:
              - !ai!GoThroughPointTask { point: { internal: Aim }, distanceAfterTarget: 3, speed: 18, obstaclesLayerMask: Obstacle }
              - !ai!ContactDamageTask { layerMask: Player, width: 1.2, damage: 20 }
              - !ai!SuppressHitAnimationTask {}
          - !ai!WaitTaskNode { waitDuration: 2 }
)";

// The layers work together only through `Enraged`: the second watches the health and sets it, the
// first reads it. The conditional transition stands before `#Circle`, since otherwise the way back
// into circling would win each time.
constexpr auto boss = R"(!ai!Brain
blackboard: { boolProperties: { Enraged: false } }
layers:
  - - !ai!BehaviourTreeState
      internalBehaviourTree: !ai!GoAroundTargetTask { target: { actorGetter: { external: Target Actor } } }
      name: Circle
      transitions:
        - toState: "#Shoot"
          conditionsGroup: [!PavroKit::BlackboardBoolCondition { target: { internal: Enraged }, targetState: true }]
        - "#Circle"
    - !ai!BehaviourTreeState { name: Shoot, externalBehaviourTree: Shooting }
  - - !ai!HealthMonitorState { targetRelation: LessThanOrEqual, transitions: ["#Enrage"] }
    - !ai!BlackbloardBoolSetterState { name: Enrage, propertySetter: { internal: Enraged }, value: true }
)";

class Enemies : public Arena {
protected:
    Enemies()
        : Arena({{"Chaser.asset.yaml", chaser},
                 {"Shooting.asset.yaml", shooting},
                 {"Shooter.asset.yaml", shooter},
                 {"Lobber.asset.yaml", lobber},
                 {"Dasher.asset.yaml", dasher},
                 {"Boss.asset.yaml", boss},
                 {"Tenth.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 0.1 }"},
                 {"Third.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 0.3 }"},
                 {"Arrow.template.yaml", "components: [!PavroKit::Weaponry::StraightProjectile "
                                         "{ damageableLayers: Player, damageableHitBox: [0, 0.5] }]"},
                 {"Bomb.template.yaml",
                  "components: [!PavroKit::Weaponry::ObliqueProjectile { damageableLayers: Player }]"}}) {
        // The lane and circle tasks need this handler in the scene to show their indicators.
        app.Spawn("from: Indicators");
        app.AllowErrors("SFX Player is not enabled");
    }

    [[nodiscard]] bool RunUntilPlayerIsHurt() {
        return app.RunUntil([this, before = DamageToPlayer()] { return DamageToPlayer() > before; });
    }
    // Lets the game run for that time and compares only the two end points, so a path that returns
    // to its start counts as not moving.
    bool Moves(const Ref<Enemy>& enemy, float seconds) {
        const Vec3 start = enemy->Owner()->Position();
        app.RunFor(seconds);
        return DistanceFrom(enemy, start) > 0.5f;
    }
};

TEST_F(Enemies, AChaserWalksRoundAWallAndBitesAtItsOwnPace) {
    AddWall(5);
    const auto enemy = Spawn("Chaser");
    float widest = 0;
    ASSERT_TRUE(app.RunUntil([&] {
        widest = std::max(widest, std::abs(enemy->Owner()->Position().x));
        return DamageToPlayer() > 0;
    }));
    // The wall ends at x = 4 and stands straight between the two, so a path round it must go wider
    // than that.
    EXPECT_GT(widest, 4);

    // With 0.5 seconds between bites, 2.3 seconds hold four more, at about 0.5, 1, 1.5 and 2. With
    // the first that makes 5.
    app.RunFor(2.3f);
    EXPECT_EQ(DamageToPlayer(), 5);
}

TEST_F(Enemies, AShooterKeepsItsDistanceAndTakesItsShotsWithIt) {
    const auto enemy = Spawn("Shooter", {12, 0, 0});
    ASSERT_TRUE(RunUntilPlayerIsHurt());
    // The arrow's 6.5 damage costs 6 health; the half is not rounded up.
    EXPECT_EQ(DamageToPlayer(), 6);
    EXPECT_NEAR(DistanceFrom(enemy, Math::Zero), 7, 0.6f);
    EXPECT_LT(enemy->Owner()->Forward().x, -0.99f);

    // The arrow is still in the scene after its hit. It must go along with its shooter, within a
    // frame.
    ASSERT_TRUE(Engine::Scenes::Find<Weaponry::Projectile>());
    Engine::Destroy(enemy->Owner());
    app.Step();
    EXPECT_FALSE(Engine::Scenes::Find<Weaponry::Projectile>());
}

TEST_F(Enemies, ALobIsTelegraphedNearThePlayerBeforeItHurts) {
    Spawn("Lobber");
    ASSERT_TRUE(app.RunUntil([] { return bool(Engine::Scenes::Find<CircleAttackIndicator>()); }));
    // The player is at the origin, so the length is the distance to the player: at most the
    // landing radius of 1, with a little tolerance.
    EXPECT_LE(Math::Length(Engine::Scenes::Find<CircleAttackIndicator>()->Owner()->Position()), 1.01f);
    EXPECT_EQ(DamageToPlayer(), 0);

    app.RunFor(1);
    EXPECT_EQ(DamageToPlayer(), 10);
}

TEST_F(Enemies, ADasherTelegraphsThenHurtsOnceAndDoesNotFlinchOnTheWay) {
    const auto enemy = Spawn("Dasher");
    const auto lane = [] { return Engine::Scenes::Find<RectAttackIndicator>(); };
    ASSERT_TRUE(app.RunUntil([&] { return lane() && lane()->IsCharging(); }));
    ASSERT_TRUE(app.RunUntil([&] { return !lane(); }));
    // The warning alone does no harm, and when it ends the stored reference to the indicator is
    // empty as well.
    EXPECT_EQ(DamageToPlayer(), 0);
    EXPECT_FALSE(Property<Ref<Engine::Object>>(enemy, "Indicator"));

    app.Step(3);
    // This hit falls into the dash. Unless suppressed, it would stop the agent, and the dash would
    // end short of its goal.
    Hit(enemy, 1);
    // The dash is 6 units to the aim and 3 beyond, which takes 0.5 seconds at a speed of 18. The
    // check therefore falls into the 2 second wait, with the enemy at rest at z = -3. Contact
    // lasts several frames but may count only once, hence 20.
    app.RunFor(1);
    EXPECT_EQ(DamageToPlayer(), 20);
    EXPECT_LT(DistanceFrom(enemy, {0, 0, -3}), 0.3f);
}

TEST_F(Enemies, ABossTurnsToShootingWhenItsSecondLayerSeesHalfItsHealthGone) {
    const auto enemy = Spawn("Boss");
    const auto twin = Spawn("Boss", {0, 0, -10});
    EXPECT_TRUE(Moves(enemy, 3));
    // This leaves 51 of 100, just over half, so the boss keeps circling. One more point makes
    // exactly 50, which `LessThanOrEqual` accepts.
    Hit(enemy, 49);
    app.RunFor(3);
    EXPECT_EQ(DamageToPlayer(), 0);

    Hit(enemy, 1);
    EXPECT_TRUE(RunUntilPlayerIsHurt());
    // Enemies share the brain asset but not its values. The new boss shows that the asset itself
    // was not changed either.
    EXPECT_FALSE(Property<bool>(twin, "Enraged"));
    EXPECT_FALSE(Property<bool>(Spawn("Boss"), "Enraged"));
}

TEST_F(Enemies, TheyFlinchUntilAMomentAfterTheLastHit) {
    const auto enemy = Spawn("Chaser");
    app.Step(2);
    Hit(enemy, 1);
    app.RunFor(0.2f);
    Hit(enemy, 1);
    app.RunFor(0.2f);
    // By now 0.4 seconds have passed since the first hit but only 0.2 since the second, and the
    // pause runs from the latter.
    EXPECT_FALSE(enemy->IsPlaying());
    EXPECT_TRUE(Moves(enemy, 0.5f));
}

TEST_F(Enemies, TheyStayDeadUntilRevivedAlsoFromAPool) {
    // Far enough away that the enemy still has ground to cover in each of the later checks.
    const auto enemy = Spawn("Chaser", {0, 0, 25});
    const auto healthy = enemy->GetComponent<Healthy>();
    app.Step(2);
    Hit(enemy, 100);
    EXPECT_FALSE(Moves(enemy, 1));
    EXPECT_FALSE(enemy->IsPlaying());
    healthy->Revive(0);
    EXPECT_TRUE(Moves(enemy, 1));

    Hit(enemy, 100);
    // Switched off while dead and on again before the revival, as happens to an enemy that goes
    // through a pool.
    enemy->Owner()->SetActive(false);
    app.RunFor(1);
    enemy->Owner()->SetActive(true);
    healthy->Revive(0);
    EXPECT_TRUE(Moves(enemy, 1));
}

TEST_F(Enemies, ResistancesAddUpByAttackerAndAttack) {
    const auto victim = app.Spawn<Healthy>(Tagged(R"(
components:
  - !hp!Healthy
    maxHealth: 1000
    modules:
      - !hp!DamageResistanceModule
        damageResistanceFloat: Tenth
        bossesDamageResistanceFloat: Third
        minionsDamageResistanceFloat: Tenth
        meleeDamageResistanceFloat: Tenth
        rangedDamageResistanceFloat: Third)"));
    app.Step();
    // The shares that apply are added and then taken from 100. No attacker, melee: 0.1 + 0.1
    // leaves 80. Player, ranged: 0.1 + 0.3 leaves 60. Minion, ranged: 0.1 + 0.1 + 0.3 leaves 50.
    // Boss, melee: 0.1 + 0.3 + 0.1 leaves 50. Multiplying the shares instead would leave 56.7 for
    // the minion.
    const std::tuple<Ref<PavroActor>, bool, float> cases[] = {{nullptr, false, 80},
                                                              {player->GetComponent<PavroActor>(), true, 60},
                                                              {SpawnWith("isBoss: false"), true, 50},
                                                              {SpawnWith("isBoss: true"), false, 50}};
    for (const auto& [hitter, isRanged, expected] : cases) {
        const float before = victim->CurrentHealth();
        victim->TakeDamage({100, hitter, isRanged});
        EXPECT_NEAR(before - victim->CurrentHealth(), expected, 0.01f);
    }
}

TEST_F(Enemies, AThousandChasersTickWithoutAllocating) {
    const auto chaserTemplate = Spawn("Chaser")->Owner();
    // Forty to a row, 1.2 apart.
    for (int i = 1; i < 1000; ++i) {
        // For example, 999 gives row 24 and place 39, so x = 22.8 and z = 13.8. The grid stays on
        // the ground, which ends at 30. Counting starts at 1 because the first chaser is one of
        // the thousand.
        const std::div_t place = std::div(i, 40);
        Engine::Clone(chaserTemplate, Vec3(place.rem * 1.2f - 24, 0, place.quot * 1.2f - 15), Math::Identity);
    }
    // Frames to settle in, so that what is allocated once at the start is not counted.
    app.Step(40);

    const float damageBefore = DamageToPlayer();
    const AllocationCounter allocations;
    app.Step(40);
    EXPECT_EQ(allocations.Count(), 0u);
    // Shows that the chasers were really biting during the measured frames, as an idle crowd would
    // prove nothing.
    EXPECT_GT(DamageToPlayer(), damageBefore);
}

}
}
