/*
 * Checks how a stats container turns values and manipulators into a total and writes that total to
 * an output variable. The container under test mostly belongs to a shared asset, which follows its
 * level and bonus variables only while it has dependants; other tests start it by hand with
 * Initialize(false) or use a player's own container. Most expectations read the output variable,
 * so they cover the whole way from a changed input to the written result.
 */
#include "combat/actors/PlayableActor.h"
#include "combat/stats/UpgradeableStatsList.h"
#include "core/variables/ScriptableFloat.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using namespace PavroKit::RPG;
using enum NumberOperation;

namespace {

class StatsTest : public testing::Test {
protected:
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Engine::Resources::Load<T>(path);
    }

    std::shared_ptr<StatValue> ValueOf(float amount) {
        // Each call makes a new object, and a container tells values apart by object, not by stat
        // or amount.
        const auto value = std::make_shared<StatValue>(damage, FormulasContainer());
        value->SetCurrentValue(amount);
        return value;
    }

    static std::shared_ptr<ValueManipulator> Manipulator(NumberOperation operation, float amount, bool extra = false) {
        return std::make_shared<ValueManipulator>(operation, amount, extra);
    }

    // At level 1, Base gives Damage 5 * 1 + 5 = 10 as its base and 5 as its extra. Output starts
    // at 77, which is no total expected here, so a write that fails to happen shows up.
    Testing::TestApp app{{.files = {
                              {"Damage.asset.yaml", "!PavroKit::RPG::Stat {}"},
                              {"Output.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 77 }"},
                              {"Level.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 1 }"},
                              {"Bonus.asset.yaml", "!PavroKit::ScriptableFloat {}"},
                              {"Fixed.asset.yaml", "!PavroKit::RPG::UpgradeableStatsList {}"},
                              {"Base.asset.yaml", R"(!PavroKit::RPG::UpgradeableStatsList
level: Level
stats:
  - { stat: Damage, valueAtLevel: !PavroKit::LinearFormula { a: 5, b: 5 } }
  - { stat: Damage, valueAtLevel: 5, isExtra: true })"},
                              {"Shared.asset.yaml", R"(!PavroKit::RPG::ExternalStatsContainer
statsContainer:
  baseStatObjects: [Base]
  statCollectionAccessories: [{ stat: Damage, output: Output, manipulators: [{ operation: Add, value: Bonus }] }])"},
                          }}};
    // The app is declared above these because the loads read its files.
    Ref<Stat> damage = Load<Stat>("Damage");
    Ref<ScriptableFloat> output = Load<ScriptableFloat>("Output");
    Ref<ExternalStatsContainer> shared = Load<ExternalStatsContainer>("Shared");
    StatsContainer& stats = shared->StatsContainer();
};

}

TEST_F(StatsTest, ManipulatorsPoolOverABaseOfTenAndAnExtraOfFive) {
    // Multipliers add up their gains: two of 1.5 make 1 + 0.5 + 0.5 = 2, not 2.25. Cuts pool apart
    // from gains, so Multiply 2 with Divide 4 gives 2 * 0.25 = 0.5, while Multiply 0.5 with Divide
    // 2 gives 1 - 0.5 - 0.5 = 0. Flat amounts come after the factor, which leaves 3 - 1 = 2 in
    // that case. Dividing by zero and Set change nothing.
    const struct {
        std::vector<std::shared_ptr<ValueManipulator>> manipulators;
        float total, base;
    } cases[] = {
        {{Manipulator(Multiply, 1.5f)}, 22.5f, 15},
        {{Manipulator(Add, 5, true)}, 20, 10},
        {{Manipulator(Multiply, 1.5f), Manipulator(Multiply, 1.5f)}, 30, 20},
        {{Manipulator(Multiply, 2), Manipulator(Divide, 4)}, 7.5f, 5},
        {{Manipulator(Add, 3), Manipulator(Subtract, 1), Manipulator(Multiply, 0.5f), Manipulator(Divide, 2)}, 2, 2},
        {{Manipulator(Divide, 0), Manipulator(Set, 99)}, 15, 10},
    };

    // Brings in the Base values of 10 and 5 that the cases start from.
    shared->AddDependant();
    for (const auto& [manipulators, total, base] : cases) {
        for (const auto& manipulator : manipulators) {
            EXPECT_TRUE(stats.AddStatManipulator(damage, manipulator, true));
            // The same manipulator is refused a second time, and the totals below must count it
            // once.
            EXPECT_FALSE(stats.AddStatManipulator(damage, manipulator, true));
        }
        EXPECT_EQ(output->Value(), total);
        EXPECT_EQ(stats.GetStatBaseValue(damage), base);
        EXPECT_EQ(stats.GetStatExtraValue(damage), total - base);
        // Without this the next case would pool its manipulators with these.
        for (const auto& manipulator : manipulators)
            stats.RemoveStatManipulator(damage, manipulator, true);
    }
}

TEST_F(StatsTest, AStatLivesFromItsFirstValueToItsLast) {
    std::string events;
    stats.OnStatAdded().Add([&] { events += "added "; });
    stats.OnStatRemoved().Add([&] { events += "removed "; });
    stats.OnStatUpdated().Add([&](Ref<Stat>, float total) { events += fmt::format("{} ", total); });
    // Base stays out here, so the events begin with the first value added below.
    stats.Initialize(false);

    const auto value = ValueOf(10);
    stats.AddStatValue(value);
    stats.AddStatManipulator(damage, Manipulator(Multiply, 2), true);
    // Doubled, this moves the total by about 0.00002, too little to be announced or written out.
    value->SetCurrentValue(10.00001f);
    // Not the object the container holds, so nothing is removed.
    stats.RemoveStatValue(ValueOf(3));
    stats.RemoveStatValue(value);
    value->SetCurrentValue(4);
    EXPECT_EQ(events, "10 added 10 20 removed ");
    EXPECT_EQ(output->Value(), 20);

    // The output kept its 20 after the removal. The value returns as 4 and not 8, because the
    // multiplier went away with the stat.
    stats.AddStatValue(value);
    EXPECT_EQ(output->Value(), 4);
}

TEST_F(StatsTest, AStatThatStartsAtZeroReplacesAStaleOutput) {
    stats.Initialize(false);
    // A manipulator alone creates the stat, with a total of 0 * 3 = 0, and that zero must still
    // overwrite the 77.
    stats.AddStatManipulator(damage, Manipulator(Multiply, 3), true);
    EXPECT_EQ(output->Value(), 0);
}

TEST_F(StatsTest, AListenerMayTakeTheLastValueAway) {
    const auto value = ValueOf(10);
    stats.Initialize(false);
    stats.AddStatValue(value);
    // Takes the value away while its change is still being passed on, so the stat vanishes in the
    // middle of its own update.
    output->OnValueChange().Add([&] { stats.RemoveStatValue(value); });

    value->SetCurrentValue(1);
    EXPECT_TRUE(stats.StatCollections().empty());
}

TEST_F(StatsTest, SharedStatsFollowTheirVariablesWhileAnyoneDependsOnThem) {
    shared->AddDependant();
    shared->AddDependant();
    // One of the two dependants remains, so the stats stay live.
    shared->RemoveDependant();
    const auto base = Load<UpgradeableStatsList>("Base");
    const auto bonus = Load<ScriptableFloat>("Bonus");
    base->SetLevel(2);
    bonus->Set(1);
    // 5 * 2 + 5 = 15, plus the extra 5 and the bonus 1.
    EXPECT_EQ(output->Value(), 21);

    const Testing::AllocationCounter allocations;
    base->SetLevel(3);
    bonus->Set(2);
    EXPECT_EQ(allocations.Count(), 0u);

    shared->RemoveDependant();
    // Nobody depends on the stats now, so the output stays at 20 + 5 + 2 = 27. The next dependant
    // brings it up to date: 10 + 5 + 2 = 17.
    base->SetLevel(1);
    EXPECT_EQ(output->Value(), 27);
    shared->AddDependant();
    EXPECT_EQ(output->Value(), 17);
}

TEST_F(StatsTest, AListWithoutALevelVariableStaysAtLevelOne) {
    const auto list = Load<UpgradeableStatsList>("Fixed");
    list->InitializeStatValues();
    // Without a level variable the new level is ignored.
    list->SetLevel(5);
    EXPECT_EQ(list->Level(), 1);
}

TEST_F(StatsTest, ADestroyedPlayerNoLongerDrivesItsOutputs) {
    Engine::Destroy(app.Spawn(R"(components: [!PavroKit::PlayableActor { statsContainer: {
        baseStatObjects: [Base], statCollectionAccessories: [{ stat: Damage, output: Output }] } }])"));
    app.Step();
    // A player still listening would write 50 + 5 = 55; 15 is what it wrote while it lived.
    Load<ScriptableFloat>("Level")->Set(9);
    EXPECT_EQ(output->Value(), 15);
}

TEST_F(StatsTest, ASavedTemporaryStatComesBackAndReachesItsOutput) {
    app.AllowErrors("DO THIS");
    const auto spawnDatum = [&] {
        const auto player =
            app.Spawn<PlayableActor>(R"(components: [!PavroKit::PlayableActor { temporaryStatsContainer: {
            enableSaveAndLoad: true, temporaryStats: [{ statAsset: Damage, output: Output }] } }])");
        return player->TemporaryStatsContainer().GetTemporaryStatData(damage);
    };

    spawnDatum()->SetCurrentValue(2.5f);
    // Wiped so that the 2.5 has to come from the second player, which loads what the first one's
    // datum saved.
    output->Set(0);
    EXPECT_EQ(spawnDatum()->CurrentValueInt(), 2);
    EXPECT_EQ(output->Value(), 2.5f);
}
