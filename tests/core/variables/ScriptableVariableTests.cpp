/*
 * Checks variables that live in assets: their limits, events and saving, and the links that let
 * one drive another. Most tests write the assets as in-memory files, change a float and compare
 * the value, the events a Diary noted and the keys in the store. Saved values are read when an
 * asset loads, so tests of saving write first, restart the app and then load the asset again. The
 * last tests chain floats through formulas, up to experience that turns into levels.
 */
#include "core/variables/ScriptableFloatChange.h"
#include "core/variables/ScriptableFloatFormulaLink.h"
#include "core/variables/ScriptableFloatsLink.h"
#include "engine/storage/Store.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

namespace PavroKit {
namespace {

using Engine::Resources;
using Engine::Store;
using Testing::TestApp;

// The doubled braces put a single pair around the fields, so callers pass only what goes between
// them.
std::string FloatWith(std::string_view fields) {
    return fmt::format("!PavroKit::ScriptableFloat {{ {} }}", fields);
}

// A restart loads the assets anew, so tests ask again by path instead of keeping an earlier
// reference.
Ref<ScriptableFloat> FloatAt(std::string_view path) {
    return Resources::Load<ScriptableFloat>(path);
}

/// Writes down a float's events in the order in which they come.
class Diary : public Engine::Tracked {
public:
    explicit Diary(ScriptableFloat& variable) {
        Follow(variable.OnDisplayValueChange(), "display");
        Follow(variable.OnValueChange(), "value");
        Follow(variable.OnValueAdd(), "add");
        Follow(variable.OnValueDeduct(), "deduct");
    }

    // Empties the diary as well, so each check sees only what came since the last one.
    std::string Take() { return std::exchange(text, {}); }

private:
    void Follow(Event<float>& event, std::string_view name) {
        event.Add(this, [this, name](float value) { text += fmt::format("{} {}; ", name, value); });
    }

    std::string text;
};

TEST(ScriptableFloat, StaysWithinItsBoundsAndReportsWhatChanged) {
    TestApp app({.files = {{"Cap.asset.yaml", FloatWith("defaultValue: 100")},
                           {"Energy.asset.yaml", FloatWith("defaultValue: 80, capped: true, cap: Cap")},
                           {"Debt.asset.yaml", FloatWith("allowNegativeValues: true")}}});
    const auto energy = FloatAt("Energy");
    Diary diary(*energy);

    energy->Add(30);
    // 80 + 30 is held at the cap of 100, and the event gives the 20 that were really added.
    EXPECT_EQ(diary.Take(), "display 100; value 100; add 20; ");
    // The cap is a float of its own, so the new limit is written to that asset and holds for all
    // that use it.
    energy->SetCap(50);
    EXPECT_EQ(FloatAt("Cap")->Value(), 50);
    energy->Add(5);
    // The value of 100 now lies above the cap. The two calls together give a single report, in
    // which coming down to 50 is an add of -50.
    EXPECT_EQ(diary.Take(), "display 50; value 50; add -50; ");
    // A deduction is all or nothing: 50 can't cover 51, so nothing changes and no event comes.
    EXPECT_FALSE(energy->Deduct(51));
    EXPECT_EQ(diary.Take(), "");
    EXPECT_TRUE(energy->Deduct(50));
    EXPECT_EQ(diary.Take(), "display 0; value 0; deduct 50; ");
    energy->Set(-3);
    // The value is held at 0. Setting reports even when nothing changed, and it never counts as a
    // deduction here.
    EXPECT_EQ(diary.Take(), "display 0; value 0; ");

    EXPECT_TRUE(FloatAt("Debt")->Deduct(20));
    EXPECT_EQ(FloatAt("Debt")->Value(), -20);
}

TEST(ScriptableFloat, AHiddenChangeSparesTheDisplayAndAResetTouchesOnlyIt) {
    TestApp app({.files = {{"Coins.asset.yaml", FloatWith("defaultValue: 10, autoSave: false")}}});
    const auto coins = FloatAt("Coins");
    Diary diary(*coins);

    // The second argument keeps the change from the display, which stays at 10 until something
    // updates it.
    coins->Set(5, true);
    EXPECT_EQ(diary.Take(), "value 5; ");
    EXPECT_EQ(coins->DisplayValue(), 10);
    EXPECT_FALSE(Store::Has("Coins_FLOAT_SV_VALUE"));

    coins->ResetSavedData();
    EXPECT_EQ(diary.Take(), "display 10; ");
    // The reset writes the default to the store even though automatic saving is off.
    EXPECT_EQ(Store::GetFloat("Coins_FLOAT_SV_VALUE"), 10);
}

TEST(ScriptableFloat, MigratesFromItsOldIdWithoutLosingAnything) {
    TestApp app({.files = {{"New.asset.yaml", FloatWith("migrateFromOldId: true, oldId: Old")},
                           {"Same.asset.yaml", FloatWith("migrateFromOldId: true, oldId: Same")}}});
    Store::SetFloat("Old_FLOAT_SV_VALUE", 7);
    Store::SetFloat("Same_FLOAT_SV_VALUE", 8);
    // The old keys are already in the store when the assets load again, which is when they move
    // over.
    app.Restart();

    EXPECT_EQ(FloatAt("New")->Value(), 7);
    // Old and new id are the same here, so deleting the old key after the move would lose the
    // value.
    EXPECT_EQ(FloatAt("Same")->Value(), 8);
    EXPECT_EQ(Store::Keys(), (std::vector<std::string>{"New_FLOAT_SV_VALUE", "Same_FLOAT_SV_VALUE"}));
}

TEST(ScriptableFloat, ADamagedSaveOfNaNGivesTheDefault) {
    TestApp app({.files = {{"Coins.asset.yaml", FloatWith("defaultValue: 10")}}});
    Store::SetFloat("Coins_FLOAT_SV_VALUE", std::numeric_limits<float>::quiet_NaN());
    app.Restart();

    EXPECT_EQ(FloatAt("Coins")->Value(), 10);
    // NaN would make the comparison with the price meaningless; with the default of 10 in place,
    // 11 is refused as usual.
    EXPECT_FALSE(FloatAt("Coins")->Deduct(11));
}

TEST(ScriptableFloat, ChangingItAllocatesNothing) {
    // An id of this length doesn't fit the short-string buffer of the usual libraries, so putting
    // the key together on each save would show up as an allocation.
    TestApp app({.files = {{"Coins.asset.yaml", FloatWith("id: A_RATHER_LONG_IDENTIFIER")}}});
    const auto coins = FloatAt("Coins");
    // The first change may still allocate, for example for a new entry in the store, and so it
    // comes before the counter.
    coins->Add(1);

    const Testing::AllocationCounter allocations;
    coins->Add(1);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(ScriptableVariable, OnlyFloatsAndStringsSurviveARestart) {
    TestApp app({.files = {{"Coins.asset.yaml", FloatWith("id: GOLD")},
                           {"Name.asset.yaml", "!PavroKit::ScriptableString { defaultValue: Nobody }"},
                           {"Input.asset.yaml", "!PavroKit::ScriptableVector3 { defaultValue: 1, autoSave: true }"}}});
    FloatAt("Coins")->Set(2.5f);
    Resources::Load<ScriptableString>("Name")->Set("");
    Resources::Load<ScriptableVector3>("Input")->Set(Vec3(4));
    app.Restart();

    // The float's own id replaces the file name in its key. The vector has no key, although it
    // asks for automatic saving.
    EXPECT_EQ(Store::Keys(), (std::vector<std::string>{"GOLD_FLOAT_SV_VALUE", "Name_STRING_SV_VALUE"}));
    EXPECT_EQ(FloatAt("Coins")->DisplayValue(), 2.5f);
    EXPECT_EQ(Resources::Load<ScriptableString>("Name")->Value(), "");
    EXPECT_EQ(Resources::Load<ScriptableVector3>("Input")->Value(), Vec3(1));
}

TEST(ScriptableFloatChange, IgnoresTheSignWhenItAsksAboutAPrice) {
    TestApp app({.files = {{"Coins.asset.yaml", FloatWith("defaultValue: 30")}}});
    // A price of -30 is compared as 30, which the balance just covers.
    EXPECT_TRUE(ScriptableFloatChange(FloatAt("Coins"), -30).IsAffordable());
    EXPECT_FALSE(ScriptableFloatChange(FloatAt("Coins"), -31).IsAffordable());
}

TEST(ScriptableFloatsLink, FollowsOnlyWhileEnabledAndTheMonitorSeesIt) {
    TestApp app({.files = {{"Clears.asset.yaml", FloatWith("")},
                           {"Difficulty.asset.yaml", FloatWith("")},
                           {"Ones.asset.yaml", FloatWith("")}}});
    const auto link = app.Spawn<ScriptableFloatsLink>(R"(
components:
  - !PavroKit::ScriptableFloatsLink
    master: Clears
    follower: Difficulty
    formula: !PavroKit::LinearFormula { a: 1, b: 0.5 }
  - !PavroKit::ScriptableFloatMonitor
    scriptableFloat: Difficulty
    OnIsOne: { target: Ones, call: GenericAdd, with: 1 }
)");
    FloatAt("Clears")->Set(1);
    // The follower is set to a + b * master, here 1 + 0.5 * 1.
    EXPECT_EQ(FloatAt("Difficulty")->Value(), 1.5f);
    // The monitor takes 1.5 as one, and later 1.25 too. It fires on each such change, not only on
    // the first.
    EXPECT_EQ(FloatAt("Ones")->Value(), 1);

    link->SetEnabled(false);
    FloatAt("Clears")->Set(0.5f);
    EXPECT_EQ(FloatAt("Difficulty")->Value(), 1.5f);
    // Enabling the link catches up at once with what it missed: 1 + 0.5 * 0.5 = 1.25.
    link->SetEnabled(true);
    EXPECT_EQ(FloatAt("Difficulty")->Value(), 1.25f);
    EXPECT_EQ(FloatAt("Ones")->Value(), 2);
}

TEST(ScriptableFloatFormulaLink, SpendsExperienceOnLevels) {
    // Level 2 asks for 100, level 3 for 150.
    const std::string rising = "formula: !PavroKit::LinearFormula { b: 50 }";
    // With the rising formula, 260 points pay 100 and 150 and leave 10. Without moving the
    // remainder, one level is gained and the other 160 points are dropped. An empty formula list
    // gives no levels and keeps all points, and in the last row the climb ends at level 2 with 160
    // unspent.
    const struct {
        std::string fields;
        int points, level;
        float remainder;
    } cases[]{
        {rising, 99, 1, 99},
        {rising, 100, 2, 0},
        {rising, 260, 3, 10},
        {rising + ", moveRemainderToNextLvl: false", 260, 2, 0},
        {"formula: []", 260, 1, 260},
        {"formula: [!PavroKit::FixedValueFormula { value: 100, inputRange: 2 }, !PavroKit::FixedValueFormula {}]", 260,
         2, 160},
    };
    for (const auto& [fields, points, level, remainder] : cases) {
        SCOPED_TRACE(fields);
        TestApp app(
            {.files = {{"Level.asset.yaml", FloatWith("defaultValue: 1")},
                       {"Exp.asset.yaml", FloatWith("")},
                       {"Link.asset.yaml",
                        "!PavroKit::ScriptableFloatFormulaLink { level: Level, experience: Exp, " + fields + " }"}}});
        const auto link = Resources::Load<ScriptableFloatFormulaLink>("Link");
        int levelUps = 0;
        link->OnLevelUp().Add([&] { ++levelUps; });
        // Asked before the points are added, so the forecast has to agree with what the real gain
        // does afterwards.
        EXPECT_EQ(link->PredictLevel(points), level);

        link->Experience()->Add(static_cast<float>(points));
        EXPECT_EQ(link->Level()->ValueInt(), level);
        EXPECT_EQ(link->Experience()->Value(), remainder);
        // One gain raises one event, even when it climbs two levels.
        EXPECT_EQ(levelUps, level > 1 ? 1 : 0);
        EXPECT_EQ(link->GetRequiredExpTo(level), 0);
        // Points already held count towards the next level: after 260 on the rising formula it
        // asks for 200, and 190 are still needed.
        EXPECT_EQ(link->GetRequiredExpTo(level + 1), link->GetRequiredExp() - remainder);
    }
}

}
}
