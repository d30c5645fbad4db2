/*
 * Runs abilities and the container that holds them inside a simulated app and checks what is left
 * once time has passed. A rig takes ability assets as YAML, the host's fields and extra files, and
 * spawns the hero. The tests equip by asset, perform or hit, advance the clock with RunFor or
 * Tick, and read charges, callback answers, blackboard values or the saved list. Saved text
 * outlives both the hero and a restart, so the saving tests bring in a new hero before they look
 * again.
 */
#include "combat/abilities/AbilityRig.h"
#include "combat/abilities/AbilityUISlot.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/math/Hash.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

namespace PavroKit::CharacterControls {
namespace {

using Testing::AbilityRig;

// The id becomes the front of the save key, so it has to agree with savedList. Dash is a default
// ability, which is why a fresh hero already has Dash_1.
const std::string savingHost = "internalAbilitiesContainer: { enableSaveAndLoad: true, id: Hero, slots: [A], "
                               "defaultAbilities: [Abilities/Dash] }";
const std::string savedList = "Hero_EQUIPPED_ABILITIES";

TEST(Ability, ChargesComeBackOneAtATime) {
    AbilityRig rig({{"Blink", "hasCooldown: true\nchargesCount: 2\ncooldown: 1\nactiveNode: [!a!EmptyTaskNode {}]"}});
    const auto blink = rig.Equip("Blink");
    rig.Perform(blink);
    rig.app.RunFor(0.5f);
    // This second use at 0.5 s must not restart the cooldown that began at 0: one charge is back
    // by 1.1 s while the cooldown runs on for the other, which is back by 2.1 s.
    rig.Perform(blink);
    EXPECT_FALSE(blink->Perform());

    rig.app.RunFor(0.6f);
    EXPECT_EQ(blink->RemainingCharges(), 1);
    EXPECT_TRUE(blink->IsOnCooldown());
    rig.app.RunFor(1);
    EXPECT_EQ(blink->RemainingCharges(), 2);
    EXPECT_FALSE(blink->IsOnCooldown());
}

TEST(Ability, TheFinishCallbackComesOnceAndSaysWhetherItRanToItsEnd) {
    // The flag doesn't mean success: a forced failure still answers true, while an empty graph and
    // an ability that unequips itself answer false.
    const std::tuple<std::string, bool> cases[] = {
        {"[!a!WaitTaskNode { waitDuration: 0.1 }]", true},
        {"[!a!AbilityForceFailureNode {}]", true},
        {"[]", false},
        {"[!a!UnequipMeNode {}]", false},
    };
    for (const auto& [graph, expected] : cases) {
        AbilityRig rig({{"Act", "activeNode: " + graph}});
        std::vector<bool> answers;
        rig.Equip("Act")->Perform(nullptr, [&](bool ranToItsEnd) { answers.push_back(ranToItsEnd); });
        rig.app.RunFor(0.3f);
        // Comparing the whole vector catches a missing or a second callback as well as a wrong
        // answer.
        EXPECT_EQ(answers, std::vector{expected}) << graph;
    }
}

TEST(Ability, PausingTheHostHoldsAPerformanceAndStoppingItCutsIt) {
    AbilityRig rig({{"Act", "activeNode: [!a!EmptyTaskNode {}]"}});
    const auto act = rig.Equip("Act");
    std::vector<bool> answers;
    const auto note = [&](bool answer) { answers.push_back(answer); };

    rig.host->Pause("menu");
    act->Perform(nullptr, note);
    rig.Tick(3);
    // The paused host holds the performance, which still counts as running, so another one is
    // refused until StopPerforming ends it with false.
    EXPECT_FALSE(act->Perform());
    act->StopPerforming();
    rig.host->Resume("menu");
    act->Perform(nullptr, note);
    rig.Tick(3);
    EXPECT_EQ(answers, (std::vector{false, true}));
}

TEST(Ability, PresentationFollowsTheLevelAndKeywordsComeFromTheAsset) {
    AbilityRig rig({{"Aura", "displayNamePerLevel: [I, II, III]\nkeywords: [Holy]"}});
    const auto aura = rig.Equip("Aura");
    aura->IncreaseLevel();
    // The argument is added to the current level. After one increase, 0 reads the second name, and
    // 5 runs past the list and gets the last one without an error.
    EXPECT_EQ(aura->GetDisplayName(0), "II");
    EXPECT_EQ(aura->GetDisplayName(5), "III");
    EXPECT_TRUE(aura->HasKeyword("Holy"));
    EXPECT_FALSE(aura->HasKeyword("holy"));
    EXPECT_EQ(aura->GetDescription(1), "");
    EXPECT_EQ(rig.app.TakeErrors("per-level list"), 1);
}

TEST(Ability, UpgradeablePropertiesPoolTheirManipulatorsAndFollowVariables) {
    AbilityRig rig({{"Aura", R"(
blackboard: { intProperties: { Count: 0 }, advancedFloatProperties: { Size: 0 } }
upgradeablePropertiesContainer:
  - !a!AbilityUpgradeableIntProperty { propertyName: Count, valueAtLevel: 2.5 }
  - !a!AbilityUpgradeableFloatProperty { propertyName: Missing, valueAtLevel: 1 }
  - !a!AbilityUpgradeableAdvancedFloatProperty
    propertyName: Size
    valueAtLevel: 10
    valueManipulators:
      - { operation: Multiply, value: 1.2 }
      - { operation: Multiply, value: 1.1 }
      - { operation: Divide, value: Luck }
      - { operation: Add, value: 3 }
      - { operation: Subtract, value: 1 })"}},
                   {}, {{"Luck.asset.yaml", "!PavroKit::ScriptableFloat {}"}});
    GraphBlackboard& blackboard = rig.Equip("Aura")->Blackboard();
    const auto& size = blackboard.TryGetAdvancedFloatProperty(Engine::StringHash("Size"))->value;
    // The int property drops the half of 2.5, and the unknown name Missing doesn't keep Size,
    // listed after it, from being set.
    EXPECT_EQ(blackboard.TryGetIntProperty(Engine::StringHash("Count"))->value, 2);
    // The multipliers pool to 1 + 0.2 + 0.1 = 1.3, so 10 becomes 13, and 3 - 1 brings it to 15;
    // applied in turn they would give 15.2. Once Luck is 2, the same value reads 13 / 2 + 2 = 8.5
    // without equipping again.
    EXPECT_FLOAT_EQ(size->Value(), 15) << "a division by 0 is skipped";
    Engine::Resources::Load<ScriptableFloat>("Luck")->Set(2);
    EXPECT_FLOAT_EQ(size->Value(), 8.5f);
}

TEST(AbilitiesContainer, SavesItsListAndLevelsAcrossARestart) {
    AbilityRig rig({{"Dash", ""}, {"Ice_Shield", ""}}, savingHost);
    const auto pushedOut = rig.host->Equip(rig.Asset("Dash"), "A", true);
    // A record holds the asset name, the instance number and the slot, with 0 for no slot.
    // Ice_Shield has an underscore of its own, so the number has to be read from the last one.
    EXPECT_EQ(PavroSaveSystem::LoadString(savedList), "Dash_1-0,Dash_2-A,");
    rig.host->Equip(rig.Asset("Ice_Shield"), "A", true)->SetLevel(3);
    rig.host->Equip(rig.Asset("Dash"));
    EXPECT_EQ(PavroSaveSystem::LoadString(savedList), "Dash_1-0,Ice_Shield_1-A,");
    EXPECT_EQ(PavroSaveSystem::LoadInt("Ice_Shield_1_Ability_Level"), 3);
    // Ice_Shield has pushed Dash_2 out of slot A, so there is nothing to take off. The bare asset
    // is refused too, though its instance Dash_1 is in the list.
    EXPECT_FALSE(rig.host->Unequip(pushedOut));
    EXPECT_FALSE(rig.host->Unequip(rig.Asset("Dash")));

    rig.app.Restart();
    rig.SpawnHero();
    AbilitiesContainer& container = rig.host->AbilitiesContainer();
    // The default Dash isn't added again on top of the saved list.
    EXPECT_EQ(container.EquippedAbilities().size(), 2);
    EXPECT_EQ(container.TryGetAbilityInSlot("A")->ID(), "Ice_Shield_1");
    EXPECT_EQ(container.TryGetAbilityInSlot("A")->Level(), 3);
}

TEST(AbilitiesContainer, SkipsDamagedRecordsAndLoadsTheRest) {
    AbilityRig rig({{"Dash", ""}}, savingHost);
    // Written after the first hero has spawned, so that the replacement reads it. Of the eight
    // fields six are reported, the empty one isn't counted, and Dash_7-A loads.
    PavroSaveSystem::SaveString(savedList, "Gone_1-0,Dash_x-0,junk,,../Power_1-0,Dash_-1-0,Dash-1_0,Dash_7-A");
    rig.ReplaceHero();
    EXPECT_EQ(rig.app.TakeErrors("Skipped the saved ability"), 6);
    ASSERT_EQ(rig.host->AbilitiesContainer().EquippedAbilities().size(), 1);

    rig.host->Equip(rig.Asset("Dash"), {}, true);
    // Numbering goes on from the loaded 7. The leading comma demands that text still stands before
    // Dash_7-A, although that was the one record loaded.
    EXPECT_TRUE(PavroSaveSystem::LoadString(savedList).ends_with(",Dash_7-A,Dash_8-0,"));
}

TEST(AbilitiesContainer, TasksMayChangeTheListWhileItTicks) {
    // Both wait for the first tick, as a passive effect starts inside the equip.
    AbilityRig rig({{"Swap", R"(
passiveNode:
  - !a!AbilitySequenceNode
    - !a!WaitTaskNode { waitDuration: 0.01 }
    - !a!ParallelNode
      - !a!UnequipAbilityNode { targetAbility: Abilities/Old }
      - !a!EquipAbilityNode { targetAbility: Abilities/New }
      - !a!UnequipMeNode {}
      - !a!DebugErrorTaskNode { message: ran after its end })"},
                    {"Old", "passiveNode: [!a!AbilitySequenceNode [!a!WaitTaskNode { waitDuration: 0.01 }, "
                            "!a!DebugErrorTaskNode { message: ticked after it left }]]"},
                    {"New", "passiveNode: [!a!DebugLogTaskNode { message: arrived }]"}});
    // Swap goes in first and both wait 0.01 s, so Old comes due in the very tick that removes it.
    // Neither error node may run, and New, equipped during the tick, has to start exactly once.
    rig.host->Equip(rig.Asset("Swap"));
    rig.host->Equip(rig.Asset("Old"));
    rig.Tick(3);
    EXPECT_EQ(rig.host->AbilitiesContainer().EquippedAbilities().size(), 1);
    EXPECT_EQ(rig.app.CountLines("arrived"), 1);
}

TEST(AbilitiesContainer, AnExternalOneHandsItsInstancesToTheNextHost) {
    AbilityRig rig({{"Mend", R"(
passiveNode:
  - !a!GotHitTrigger
    - !a!AbilitySequenceNode
      - !a!ConditionAbilityTask
        conditions: [!PavroKit::BlackboardDistanceToActorCondition { target: self, relation: LessThan, targetDistance: 1 }]
      - !a!InstantHealTask { targetIsThisActor: true, healAmount: 4 })"}},
                   "abilitiesContainerType: External, externalAbilitiesContainer: Kept",
                   {{"Kept.asset.yaml", "!PavroKit::CharacterControls::ExternalAbilitiesContainer {}"}});
    const auto mend = rig.Equip("Mend");
    for (int life = 0; life < 2; ++life) {
        rig.Tick(2);
        rig.HitHero(10);
        rig.HitHero(10);
        rig.Tick(3);
        // 100 - 2 * 10 + 2 * 4 = 88. The second life must give the same, so the kept instance has
        // to listen to the new hero and heal once per hit.
        EXPECT_EQ(rig.health->CurrentHealth(), 88) << life;
        rig.ReplaceHero();
        EXPECT_EQ(rig.host->TryGetEquippedAbility(mend), mend);
    }
}

TEST(AbilityUISlot, ShowsIconChargesAndCooldown) {
    AbilityRig rig({{"Blink", "hasCooldown: true\nchargesCount: 2\ncooldown: 2\niconPerLevel: [{}]\n"
                              "activeNode: [!a!EmptyTaskNode {}]"}});
    const auto slot = rig.app.Spawn<AbilityUISlot>(R"(
components:
  - !Engine::Image {}
  - !PavroKit::CharacterControls::AbilityUISlot
    icon: "@"
    chargesCounter: "@Charges"
    cooldownContainer: "@Cooldown"
    cooldownText: "@Cooldown"
children:
  - { name: Charges, components: [!Engine::Label {}] }
  - { name: Cooldown, components: [!Engine::Label {}] })");
    // The cooldown's container and text are the same child, so hiding the container hides the
    // number.
    const auto textOf = [&](const char* part) {
        const auto object = slot->Owner()->FindChild(part);
        return object->IsActiveSelf() ? object->GetComponent<Engine::Label>()->Text() : "hidden";
    };

    const auto blink = rig.Equip("Blink");
    slot->SetAbility(blink);
    EXPECT_TRUE(slot->GetComponent<Engine::Image>()->Sprite());
    EXPECT_EQ(textOf("Cooldown"), "hidden");
    blink->Perform();
    rig.app.RunFor(0.5f);
    EXPECT_EQ(textOf("Charges"), "1");
    EXPECT_EQ(textOf("Cooldown"), "1.5");
    rig.app.RunFor(1.6f);
    EXPECT_EQ(textOf("Charges"), "2");
    EXPECT_EQ(textOf("Cooldown"), "hidden");
}

}
}
