/*
 * Puts one consumable, gold, through its manager in a small scene and checks the stored amount,
 * the label and the coins flying to the bar. The player starts with 10, the cap is 1000 and at
 * most 20 coins fly at once. An animated AddUnits leaves the label behind until the coins arrive,
 * so those tests advance the app's time between checks. The amount is kept in the Store, which
 * outlives a restart.
 */
#include "economy/casual/consumables/ConsumableBar.h"
#include "economy/casual/consumables/ConsumablesManager.h"
#include "engine/storage/Store.h"
#include "engine/text/Label.h"
#include "kit/TestApp.h"

using namespace KCasualGameKit;
using Engine::Scenes;
using Testing::TestApp;

namespace {

constexpr const char* scene = R"(
children:
  - name: Hud
    components:
      - !Engine::Canvas {}
      - !KCasualGameKit::ConsumablesManager
        defaultOutOfUnitsUIEG: "@Popup"
        consumables:
          - Data: { ID: gold, StartingValue: 10, IsCapped: true, MaximumAmount: 1000 }
            Bar: "@Bar"
            AnimationUnitsPool: { pool: ["@Coin"], poolHolder: "@Coins" }
            ReusePreviousUnits: true
            DefaultIncreaseAnimationData: { MaximumVisualUnits: 20 }
    children:
      - name: Bar
        components: [!Engine::Rect { anchor: TopLeft }, !KCasualGameKit::ConsumableBar { amountTXT: "@Amount", iconRT: "@Icon" }]
        children:
          - { name: Icon, components: [!Engine::Rect {}] }
          - { name: Amount, components: [!Engine::Label {}] }
      - { name: Coins, children: [{ name: Coin, components: [!Engine::Rect {}, !Engine::Image {}] }] }
      - { name: Popup, components: [!PavroKit::KUI::UIElementsGroup {}] }
)";

class KitConsumables : public testing::Test {
protected:
    // These helpers look their objects up on every call because a restart builds the scene anew,
    // and a reference kept from before would be stale.
    static ConsumablesManager& Manager() { return *ConsumablesManager::Instance(); }
    static Engine::Label& Amount() { return *Scenes::Find<ConsumableBar>()->AmountTXT(); }
    // The scene has no Image apart from the pooled Coin, so this counts the coin and its copies
    // while they are active. At rest it is 0.
    static std::size_t FlyingUnits() { return Scenes::FindAll<Engine::Image>().size(); }

    TestApp app{{.files = {{"project.yaml", "scenes: [Home]"}, {"Home.scene.yaml", scene}}}};
};

}

TEST_F(KitConsumables, AmountsAreCappedCheckedAndKept) {
    app.Step();
    EXPECT_FALSE(Scenes::FindObject("Popup"));
    // One more than the 10 in hand is refused as a whole and opens the popup. Nothing is taken, so
    // the next price of 10 can still be paid.
    EXPECT_FALSE(Manager().DeductUnits("gold", 11));
    EXPECT_TRUE(Scenes::FindObject("Popup"));
    EXPECT_TRUE(Manager().DeductUnits("gold", 10));
    EXPECT_EQ(Amount().Text(), "0");
    app.Step();
    ASSERT_TRUE(app.Commits().back().Writes("CONSUMABLE_gold_UNITS"));
    EXPECT_TRUE(app.Commits().back().Now()) << "a price paid goes to the disk at once";

    Manager().AddUnits("gold", 5000, nullptr, false, true);
    EXPECT_EQ(Amount().Text(), "0");
    // The label still says 0 after the silent AddUnits. The restart shows what was really kept:
    // 5000 cut to the maximum of 1000.
    app.Restart();
    EXPECT_EQ(Amount().Text(), "1000");
    Manager().SetConsumableUnits("gold", 2000);
    // Setting an amount directly is not held to the cap, unlike adding to it.
    EXPECT_EQ(Engine::Store::GetFloat("CONSUMABLE_gold_UNITS"), 2000);

    EXPECT_EQ(Manager().GetConsumableUnits("tin"), -1);
    EXPECT_EQ(app.TakeErrors("There's no consumable with the given id (tin)"), 1);
}

TEST_F(KitConsumables, UnitsFlyToTheBarWhichPulsesAndCountsUp) {
    Manager().AddUnits("gold", 42.5f);
    EXPECT_EQ(FlyingUnits(), 5u);
    app.RunFor(1.2f);
    EXPECT_EQ(Amount().Text(), "10");

    app.RunFor(0.25f);
    const auto icon = Scenes::FindObject("Icon");
    EXPECT_GT(icon->LocalScale().x, 1);
    // The label counts up in whole numbers while it runs; the fraction of 52.5 appears only at the
    // end.
    EXPECT_EQ(Amount().Text().find('.'), std::string::npos);
    EXPECT_NE(Amount().Text(), "10");
    EXPECT_TRUE(Engine::Math::Approximately(Scenes::FindObject("Coin")->Position(), icon->Position()));

    app.RunFor(2);
    EXPECT_EQ(Amount().Text(), "52.5");
    EXPECT_EQ(FlyingUnits(), 0u);
}

TEST_F(KitConsumables, ANewAnimationTakesOverTheFlyingUnits) {
    // The counts fit one coin for every ten or part of ten, up to the 20 allowed: 50 gives 5, 500
    // stops at 20, 5 gives 1. The wait of 0.3 seconds is shorter than the flight, so each round
    // interrupts the one before.
    for (const auto [added, flying] : {std::pair{50, 5u}, {500, 20u}, {5, 1u}}) {
        Manager().AddUnits("gold", added);
        EXPECT_EQ(FlyingUnits(), flying);
        app.RunFor(0.3f);
    }
    app.RunFor(5);
    // 10 + 50 + 500 + 5: interrupted animations must not lose any of their units.
    EXPECT_EQ(Amount().Text(), "565");
    EXPECT_EQ(FlyingUnits(), 0u);
}
