/*
 * Checks that a list of stat labels shows the player's stats, both as the list is built and as
 * manipulators change them later, with their rounding, percent sign and color. A test that wants a
 * player must spawn it before calling Raise, which reaches it through SceneReferences.
 */
#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "combat/stats/display/PlayerStatsListUI.h"
#include "core/settings/PavroSettings.h"
#include "engine/text/Label.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using namespace PavroKit::RPG;

namespace {

class StatsDisplay : public testing::Test {
protected:
    void SpawnPlayer() { app.Spawn("components: [!PavroKit::PlayableActor {}, !PavroKit::SceneReferences {}]"); }

    // The pool is given a single slot, so two used stats make it grow. The step lets the list
    // build itself before its labels are collected, in the order of usedStats: Damage, then Dodge.
    std::vector<Ref<Engine::Label>> SpawnList() {
        const auto list = app.Spawn(R"(
components: [!Engine::Canvas {}, !PavroKit::RPG::PlayerStatsListUI { slotsPool: { pool: ["@Slot"], poolHolder: "@" } }]
children: [{ name: Slot, components: [!Engine::Label {}, !PavroKit::RPG::StatSlotUI { statValue: "@" }] }]
)");
        app.Step();
        return list->GetComponentsInChildren<Engine::Label>();
    }

    static void Raise(std::string_view stat, float amount, bool isExtra) {
        SceneReferences::Player()->StatsContainer().AddStatManipulator(
            Engine::Resources::Load<Stat>(stat),
            std::make_shared<ValueManipulator>(NumberOperation::Add, amount, isExtra), true);
    }

    Testing::TestApp app{{.files = {{"Damage.asset.yaml", "!PavroKit::RPG::Stat {}"},
                                    {"Dodge.asset.yaml", "!PavroKit::RPG::Stat { isPercentage: true }"},
                                    {"Pavro Settings/Stats.asset.yaml", R"(
!PavroKit::RPG::PlayerStatsSettings
usedStats: [{ stat: Damage, rounding: Round }, { stat: Dodge, rounding: RoundUp }]
)"}},
                          .hooks = {&PavroSettings::Initialize}}};
};

}

TEST_F(StatsDisplay, SlotsFollowThePlayersStats) {
    SpawnPlayer();
    Raise("Damage", 2.5f, false);
    const auto labels = SpawnList();
    // Damage was raised before the list existed and Dodge after it. 2.5 shows as 2, so Round does
    // not take this half up, while 12.3% goes up to 13%. A positive extra turns the label green.
    Raise("Dodge", 0.123f, true);
    EXPECT_EQ(labels.at(0)->Text(), "2");
    EXPECT_EQ(labels.at(1)->Text(), "13%");
    EXPECT_EQ(labels[1]->Color(), Color(0, 1, 0, 1));

    // The negative extra alone makes it red; the total is still 1.5.
    Raise("Damage", -1, true);
    EXPECT_EQ(labels[0]->Color(), Color(1, 0, 0, 1));
}

TEST_F(StatsDisplay, ShowsNoValuesWithoutAPlayer) {
    // at() throws if there is no label, so the slot must be there with an empty text.
    EXPECT_EQ(SpawnList().at(0)->Text(), "");
}

// Rounded up from the share as it reads, 15%, and not from a hundred times its float, 15.000001.
TEST_F(StatsDisplay, APercentageRoundsFromTheShareAsItReads) {
    SpawnPlayer();
    const auto labels = SpawnList();
    Raise("Dodge", 0.15f, true);
    EXPECT_EQ(labels.at(1)->Text(), "15%");
}
