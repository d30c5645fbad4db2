/*
 * Runs abilities written as YAML graphs on a live hero and checks what their nodes did to health,
 * stats, position, animation and the log. A typical case builds an AbilityRig, equips an ability,
 * which also ticks twice so that a passive root can start, and then triggers it with a hit or
 * performs it to its end. Log nodes serve as probes: a counted message tells how often a branch
 * reached that point, and expected errors are taken from the log by their text. Each rig is a
 * launch of its own, so loops over cases share no state.
 */
#include "combat/abilities/AbilityRig.h"
#include "combat/fighting/CharacterCombat.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/math/Hash.h"

namespace PavroKit::CharacterControls {
namespace {

using Healthies::Healthy;
using Testing::AbilityRig;

// Only the position goes through fmt::format; the rest is appended as it stands because its braces
// would be read as placeholders. The Enemy layer is what layer masks select, and the death
// tracking module goes with the kill triggers. The enemy gets one frame before it is returned.
Ref<Healthy> SpawnEnemy(AbilityRig& rig, float z) {
    const auto enemy = rig.app.Spawn<Healthy>(fmt::format("position: [0, 0, {}]", z) + R"(
name: Enemy
layer: Enemy
components:
  - !PavroKit::PavroActor {}
  - !Engine::SphereCollider {}
  - !PavroKit::Healthies::Healthy { modules: [!PavroKit::Healthies::GloballyTrackDeath {}] })");
    rig.Tick();
    return enemy;
}

TEST(AbilitySamples, APassiveStatBonusFollowsItsLevel) {
    AbilityRig rig({{"Might", R"(
blackboard: { advancedFloatProperties: { Bonus: 0 } }
upgradeablePropertiesContainer:
  - !a!AbilityUpgradeableAdvancedFloatProperty { propertyName: Bonus, valueAtLevel: !PavroKit::LinearFormula { b: 5 } }
passiveNode:
  - !a!StatManipulatorNode { stat: Power, value: { internal: Bonus } })"}});
    // Reads the permanent total, which leaves out the temporary 10 of Power that the rig gives its
    // hero.
    const auto power = [&] {
        return rig.hero->StatsContainer().GetStatTotalValue(Engine::Resources::Load<RPG::Stat>("Power"));
    };

    const auto might = rig.Equip("Might");
    EXPECT_EQ(power(), 5);
    // The bonus is 5 per level, so this instance now gives 15 and the new one, at level 1, adds 5.
    might->SetLevel(3);
    rig.Equip("Might");
    EXPECT_EQ(power(), 20) << "each instance has its own level";
    rig.host->Unequip(might);
    EXPECT_EQ(power(), 5);

    // With the game frozen, as in a shop, no physics step comes; the bonus is there from the equip on.
    Engine::Time::SetScale(0);
    // Equips through the host because rig.Equip would also tick, and the bonus has to be there
    // without a step.
    rig.host->Equip(rig.Asset("Might"));
    EXPECT_EQ(power(), 10);
}

TEST(AbilitySamples, AHealOnKillCountsOnlyItsOwnKillsAndKnowsTheVictim) {
    AbilityRig rig({{"Leech", R"(
passiveNode:
  - !a!KilledAUnitTrigger
    - !a!ParallelNode
      - !a!InstantHealTask { targetIsThisActor: true, healAmount: 5 }
      - !a!DebugLogActorTestNode { targetActor: { secondary: Unit Killed } })"}});
    rig.Equip("Leech");
    rig.HitHero(50);
    // This kill names no attacker, so the trigger must not fire and health stays at 100 - 50 = 50.
    SpawnEnemy(rig, 5)->TakeDamage({100, nullptr, false});
    EXPECT_EQ(rig.health->CurrentHealth(), 50);

    SpawnEnemy(rig, 5)->TakeDamage({100, rig.hero, false});
    EXPECT_EQ(rig.health->CurrentHealth(), 55);
    // The heal goes to the hero while the log node's secondary target resolves to the victim, so
    // the one line names the enemy.
    EXPECT_EQ(rig.app.CountLines("Enemy (PavroKit::PavroActor)"), 1);
}

TEST(AbilitySamples, DamageInAShapeAnswersAHitInFrontOfTheActor) {
    AbilityRig rig({{"Thorns", R"(
passiveNode:
  - !a!GotHitTrigger
    - !a!SendDamageInShapeNode { offset: [0, 0, 3], halfExtents: 1, layerMask: Enemy, damage: 30, freezeTimeOnHit: true })"}});
    const auto ahead = SpawnEnemy(rig, -3);
    const auto behind = SpawnEnemy(rig, 3);
    // The shape's offset turns with the actor: 3 ahead of a hero facing backwards is z = -3, where
    // the first enemy stands.
    rig.hero->Owner()->SetEulerAngles({0, 180, 0});
    rig.Equip("Thorns");

    // No frame passes before the checks below, so the damage and the freeze must both happen
    // inside the hit itself.
    rig.HitHero();
    EXPECT_EQ(ahead->CurrentHealth(), 70);
    EXPECT_EQ(behind->CurrentHealth(), 100);
    EXPECT_EQ(Time::Scale(), 0);
    // Time scale is 0 at this point, so the freeze has to run out in real time.
    rig.app.RunFor(0.2f);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST(AbilitySamples, ADashCoversItsLengthAndHoldsTheActionMeanwhile) {
    AbilityRig rig({{"Dash", R"(
hasCooldown: true
chargesCount: 2
cooldown: 3
activeNode:
  - !a!ParallelNode
    firstNodeIsController: true
    children:
      - !a!BasicDashNode { dashLength: 4, dashSpeed: 10, inputVector: Stick }
      - !a!FlagAsPerformingActionNode { actionName: Dash })"}},
                   {}, {{"Stick.asset.yaml", "!PavroKit::ScriptableVector3 { defaultValue: [0.5, 0, 0] }"}});
    // The stick is pushed only halfway, yet the dash covers its full length of 4: the input gives
    // the direction, not the distance. At speed 10 that takes about 0.4 s. The dash is the
    // controller of the parallel node, so its end also ends the node that flags the action.
    const auto dash = rig.Equip("Dash");
    dash->Perform();
    rig.Tick(5);
    EXPECT_FALSE(rig.hero->CanPerformNewAction());
    ASSERT_TRUE(rig.app.RunUntil([&] { return rig.hero->CanPerformNewAction(); }));
    EXPECT_NEAR(rig.hero->Owner()->Position().x, 4, 0.45);
    EXPECT_NEAR(rig.hero->Owner()->Forward().x, 1, 0.001);
    EXPECT_EQ(dash->RemainingCharges(), 1);
}

TEST(AbilityTriggers, ThreeHitsRunBranchesByTheRule) {
    // Each row gives the trigger's settings, the node that closes a branch, how many branches
    // reach the log for three quick hits, and whether the passive effect ends. For example,
    // restarting on a new hit cuts the two earlier branches during their wait, which leaves 1,
    // while a count of 2 ignores the third hit and then ends the effect.
    const struct {
        const char* settings;
        const char* last;
        int finishedBranches;
        bool ends;
    } cases[] = {
        {"repeatRule: Infinitely", "EmptyTaskNode", 3, false},
        {"restartOnRetrigger: true", "EmptyTaskNode", 1, false},
        {"repeatRule: Count, executionsCount: 2", "EmptyTaskNode", 2, true},
        {"repeatRule: Count, executionsCount: 0", "EmptyTaskNode", 0, true},
        {"repeatRule: UntilSuccess", "AbilityForceFailureNode", 3, false},
        {"repeatRule: UntilFailure", "AbilityForceFailureNode", 3, true},
    };
    for (const auto& [settings, last, finishedBranches, ends] : cases) {
        // Doubled braces come out as single ones; the two real placeholders take the settings and
        // the kind of the last node.
        AbilityRig rig({{"React", fmt::format(R"(passiveNode: [!a!GotHitTrigger {{ {}, children: [!a!AbilitySequenceNode
  [!a!WaitTaskNode {{ waitDuration: 0.1 }}, !a!DebugLogTaskNode {{ message: reacted }}, !a!{} {{}}]] }}])",
                                              settings, last)}});
        bool ended = false;
        // A passive effect that ends in its first step ends inside the equip.
        rig.host->Equip(rig.Asset("React"), {}, false, [&](const Ref<Ability>& instance) {
            instance->OnFinishedPassiveEffect().Add([&] { ended = true; });
        });
        rig.Tick(2);
        for (int round = 1; round <= 2; ++round) {
            // The hits come with no frame between them, so the branches overlap within their 0.1 s
            // wait.
            for (int hit = 0; hit < 3; ++hit)
                rig.HitHero();
            rig.app.RunFor(0.5f);
            // The log keeps lines from earlier rounds. An endless trigger with 3 branches shows 3
            // and then 6, while one that has ended stays at its first count.
            EXPECT_EQ(rig.app.CountLines("reacted"), finishedBranches * (ends ? 1 : round)) << settings;
        }
        EXPECT_EQ(ended, ends) << settings;
    }
}

TEST(AbilityTriggers, ABranchThatUnequipsItsAbilityInItsFirstStepGoesNoFurther) {
    AbilityRig rig({{"Once", "passiveNode: [!a!GotKilledTrigger [!a!AbilitySequenceNode "
                             "[!a!UnequipMeNode {}, !a!DebugErrorTaskNode { message: went on }]]]"}});
    const auto once = rig.Equip("Once");
    rig.HitHero();
    EXPECT_TRUE(rig.host->IsEquipped(once));
    // The first hit only wounds and must not fire the trigger; this one kills. The unequip then
    // runs as the branch's first step, and the error node behind it must not be reached.
    rig.HitHero(100);
    rig.Tick(3);
    // The reference turns null because the instance itself is gone, not just taken off the host.
    EXPECT_FALSE(once);
}

TEST(AbilityTriggers, ABranchThatCannotBeCopiedIsReportedOnce) {
    AbilityRig rig({{"Nested", "passiveNode: [!a!GotHitTrigger [!a!SubBehaviourTreeTaskNode {}]]"}});
    rig.Equip("Nested");
    rig.HitHero();
    // The second hit would need another copy of the branch, yet it adds no second error.
    rig.HitHero();
    EXPECT_EQ(rig.app.TakeErrors("not implemented"), 1);
}

TEST(AbilityNodes, AComboStepsThroughItsChildrenWhilePerformedInQuickSuccession) {
    AbilityRig rig({{"Combo", "activeNode: [!a!AbilityComboNode "
                              "[!a!DebugLogTaskNode { message: jab }, !a!DebugLogTaskNode { message: hook }]]"}});
    const auto combo = rig.Equip("Combo");
    std::string blows;
    // The third blow wraps round to jab. The next in turn would be hook, but the 0.3 s pause
    // breaks the combo, so it starts over with jab.
    for (const float pause : {0.f, 0.05f, 0.05f, 0.3f}) {
        rig.app.RunFor(pause);
        rig.Perform(combo);
        blows += rig.app.Lines().back() + " ";
    }
    EXPECT_EQ(blows, "jab hook jab jab ");
}

TEST(AbilityNodes, SubTreesNestAndALoopAmongThemIsCut) {
    // Builds an asset that logs its message and then enters the tree called next, so two of them
    // can be linked into a loop.
    const auto tree = [](const char* message, const char* next) {
        return AbilityRig::Graph(fmt::format(R"(!a!AbilityBehaviourTree
behaviourTree:
  - !a!AbilitySequenceNode
    - !a!DebugLogTaskNode {{ message: {} }}
    - !a!SubBehaviourTreeTaskNode {{ externalBehaviourTree: {} }})",
                                             message, next));
    };
    // Covers a loop across two trees, where Inner leads back to Outer, and a tree that enters
    // itself. In both, the step that would repeat a tree is dropped with one error, each message
    // appears once, and the ability still finishes.
    for (const char* loopsTo : {"Outer", "Inner"}) {
        AbilityRig rig({{"Deep", "activeNode: [!a!SubBehaviourTreeTaskNode { internalBehaviourTree: "
                                 "[!a!SubBehaviourTreeTaskNode { externalBehaviourTree: Outer }] }]"}},
                       {},
                       {{"Outer.asset.yaml", tree("first", "Inner")}, {"Inner.asset.yaml", tree("second", loopsTo)}});
        rig.Perform(rig.Equip("Deep"));
        EXPECT_EQ(rig.app.TakeErrors("contains itself"), 1);
        EXPECT_EQ(rig.app.CountLines("first"), 1);
        EXPECT_EQ(rig.app.CountLines("second"), 1);
    }
}

TEST(AbilityNodes, AnInternalTreeThatLinksToItsOwnTaskIsDropped) {
    // The anchor makes the task a child of its own internal tree, a loop inside one asset rather
    // than between assets.
    AbilityRig rig(
        {{"Knot", R"(activeNode: [!a!SubBehaviourTreeTaskNode { name: Me, internalBehaviourTree: ["#Me"] }])"}});
    rig.Perform(rig.Equip("Knot"));
    EXPECT_EQ(rig.app.TakeErrors("contains itself"), 1);
}

TEST(AbilityTasks, ListTasksReachEveryTarget) {
    AbilityRig rig({{"Wave", R"(
blackboard: { systemObjectProperties: { Targets: ~ } }
activeNode:
  - !a!AbilitySequenceNode
    - !a!DamageTargetsNode { targets: { internal: Targets }, damage: 30 }
    - !a!HealTargetsTask { targets: { internal: Targets }, healAmount: 10 }
    - !a!GroupTemporaryStatManipulatorNode { targets: { internal: Targets }, stat: Power, operation: Multiply, value: 2 })"}});
    const auto enemy = SpawnEnemy(rig, 5);
    const auto wave = rig.Equip("Wave");
    const auto performOn = [&](auto targets) {
        // Replaces the value on the equipped instance's blackboard, where the graph's nodes look
        // it up by name at each performance.
        wave->Blackboard().TryGetSystemObjectProperty(Engine::StringHash("Targets"))->value =
            PlainObject::Box(std::move(targets));
        rig.Perform(wave);
    };

    // The tasks accept lists of actors or of healths and skip null entries. The hero is in two
    // lists: 100 - 30 + 10 - 30 + 10 = 60. The enemy goes to 80 with the first list; the third
    // names it twice, so both tasks act twice: 80 - 60 + 20 = 40.
    performOn(std::vector<Ref<PavroActor>>{rig.hero, enemy->GetComponent<PavroActor>()});
    performOn(std::vector<Ref<PavroActor>>{rig.hero, nullptr});
    performOn(std::vector<Ref<Healthy>>{nullptr, enemy, enemy});
    performOn(7);
    EXPECT_EQ(rig.health->CurrentHealth(), 60);
    EXPECT_EQ(enemy->CurrentHealth(), 40);
    EXPECT_EQ(rig.hero->TemporaryStatsContainer().TemporaryStats()[0].CurrentValue(), 20);
    EXPECT_EQ(rig.app.TakeErrors("not a list"), 2);
}

TEST(AbilityTasks, NumbersFlowFromOneTaskToTheNext) {
    AbilityRig rig({{"Pay", R"(
blackboard: { advancedFloatProperties: { Price: 0 }, objectProperties: { Purse: ~ } }
associatedAssets: [!a!ObjectAbilityAssetModule { asset: { address: Coins }, internalBlackboardObjectProperty: Purse }]
activeNode:
  - !a!AbilitySequenceNode
    - !a!NumberOperationTaskNode { main: 6, operation: Multiply, operationValue: 7, resultStorage: { internal: Price } }
    - !a!ManipulateScriptableFloatTaskNode
      scriptableFloat: { internal: Purse }
      operationValue: { advanced: { internal: Price } }
    - !a!TemporaryStatManipulatorNode { target: self, stat: Power, value: { internal: Price } })"}},
                   {}, {{"Coins.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 8 }"}});
    const auto pay = rig.Equip("Pay");
    rig.Perform(pay);
    // The product 6 * 7 = 42 is stored in Price and read by both later tasks: 8 + 42 coins here,
    // and 10 + 42 of Power below.
    EXPECT_EQ(Engine::Resources::Load<ScriptableFloat>("Coins")->Value(), 50);
    EXPECT_EQ(rig.hero->TemporaryStatsContainer().TemporaryStats()[0].CurrentValue(), 52);

    rig.host->Unequip(pay);
    rig.Tick();
    // Equipping took a handle on the asset through the ability's module, and unequipping must give
    // it back. The plain Load above does not count as a use.
    EXPECT_EQ(Engine::AssetHandle::UseCount({"Coins"}), 0);
}

TEST(AbilityTasks, ARandomDecisionKeepsItsGuarantee) {
    AbilityRig rig({{"Luck", "activeNode: [!a!AbilityRepeatNode { repeatRule: Count, executionsCount: 7, children: "
                             "[!a!AbilitySequenceNode [!a!RandomDecisionTask { guaranteeEvery: 3 }, "
                             "!a!DebugLogTaskNode { message: lucky }]] }]"}});
    rig.Perform(rig.Equip("Luck"));
    // The third and sixth runs succeed by the guarantee and the seventh begins a new count. The
    // repeat node carries on after the runs that fail.
    EXPECT_EQ(rig.app.CountLines("lucky"), 2);
    EXPECT_EQ(rig.app.CountLines("3 2 >= 2 ? True"), 2);
}

TEST(AbilityTasks, ThoseThatLackSomethingSucceedWithoutEffect) {
    // The number is how many errors a task logs when its fields are left empty. The hero has no
    // Animator and no CharacterCombat either, so the tasks that need those find nothing to work
    // on.
    const std::pair<std::string, int> errorsByTask[] = {
        {"NumberOperationTaskNode", 1},
        {"ManipulateScriptableFloatTaskNode", 1},
        {"SpawnParticleSystemFromPoolTask", 1},
        {"EquipAbilityNode", 1},
        {"LookAtCombatPoINode", 0},
        {"IsAnimationStatePlayingNode", 0},
        {"PlayAnimationStateNode", 0},
        {"DamageTargetNode", 0},
        {"DamageTargetsNode", 0},
        {"ParticleSystemPlayTask", 0},
    };
    for (const auto& [task, errors] : errorsByTask) {
        AbilityRig rig({{"Act", "activeNode: [!a!AbilitySequenceNode [!a!" + task +
                                    " {}, !a!DebugLogTaskNode { message: succeeded }]]"}});
        rig.Perform(rig.Equip("Act"));
        // The log node comes second in a sequence, so its line proves that the task before it
        // succeeded.
        EXPECT_EQ(rig.app.CountLines("succeeded"), 1) << task;
        EXPECT_EQ(rig.app.TakeErrors().size(), errors) << task;
    }
}

TEST(AbilityTasks, PooledParticlesAppearAtTheActorAndEndWithTheAbility) {
    AbilityRig rig({{"Sparks", R"(
passiveNode:
  - !a!GotHitTrigger
    - !a!SpawnParticleSystemFromPoolTask { particleSystem: Spark, spawnPoint: self, releaseAfter: 1 })"}},
                   {}, {{"Spark.template.yaml", "components: [!Engine::ParticleEffect {}]"}});
    const auto shown = [] { return Engine::Scenes::FindAll<Engine::ParticleEffect>(); };
    const auto sparks = rig.Equip("Sparks");
    // Moved after the equip, so the particles must take the actor's position when they spawn.
    rig.hero->Owner()->SetPosition({3, 0, 0});
    EXPECT_TRUE(shown().empty());

    rig.HitHero();
    rig.HitHero();
    ASSERT_EQ(shown().size(), 2);
    EXPECT_EQ(shown().back()->Owner()->Position(), Vec3(3, 0, 0));
    rig.app.RunFor(1.1f);
    // By default the search skips inactive objects, so particles that went back to the pool no
    // longer count as shown.
    EXPECT_TRUE(shown().empty());

    rig.HitHero();
    rig.host->Unequip(sparks);
    rig.app.RunFor(1.1f);
    // Inactive objects are included here, which shows that the pool itself is emptied once its
    // ability is gone.
    EXPECT_FALSE(Engine::Scenes::Find<Engine::ParticleEffect>(Engine::Inactive::Include));
}

TEST(AbilityTasks, HeldTasksPoseTheCharacterAndRestoreItWhenCut) {
    AbilityRig rig({{"Channel", R"(
activeNode:
  - !a!ParallelNode
    - !a!AnimatorBoolSetterNode { boolName: Busy }
    - !a!PlayAnimationStateRunningNode { stateName: Cast, playEndState: true, endStateName: Rest }
    - !a!DisableControlCategoryNode { category: Combat }
    - !a!LookAtCombatPoINode {})"}});
    // The rig's hero lacks an animator and combat, so this case spawns a host of its own that has
    // both.
    const auto host = rig.app.Spawn<CharacterAbilities>(AbilityRig::Graph(R"(
components:
  - !PavroKit::PlayableActor
    characterControlCategories: [{ Category: Combat, PavroPlayableObjects: ["@:CharacterCombat"] }]
  - !Engine::Animator { controller: { layers: [{ states: [{ name: Idle }, { name: Cast }, { name: Rest }] }] } }
  - !a!CharacterAnimator { animator: "@" }
  - !a!CharacterCombat { pointOfInterest: "@Aim" }
  - !a!CharacterAbilities {}
children: [{ name: Aim, position: [5, 9, 0] }])"));
    rig.Tick();
    const auto animator = host->GetComponent<Engine::Animator>();
    const auto combat = host->GetComponent<CharacterCombat>();
    const auto channel = host->Equip(rig.Asset("Channel"));

    // Called directly because rig.Perform waits for the end, and these held tasks last until they
    // are stopped.
    channel->Perform();
    rig.app.RunFor(1);
    EXPECT_TRUE(animator->GetBool("Busy"));
    EXPECT_EQ(animator->CurrentState().nameHash, Engine::StringHash("Cast"));
    EXPECT_TRUE(combat->IsPaused());
    // Aim lies far above the host, and facing it in full would give x of about 0.49. A value of 1
    // means the turn ignores height.
    EXPECT_NEAR(host->Owner()->Forward().x, 1, 0.001);

    // Cutting the ability must undo what its tasks held: the flag clears, the end state plays and
    // combat resumes.
    channel->StopPerforming();
    rig.app.RunFor(1);
    EXPECT_FALSE(animator->GetBool("Busy"));
    EXPECT_EQ(animator->CurrentState().nameHash, Engine::StringHash("Rest"));
    EXPECT_FALSE(combat->IsPaused());
}

}
}
