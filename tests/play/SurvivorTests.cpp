#include "play/Survivor.h"

#include "combat/weapons/Weapon.h"
#include "core/variables/ScriptableFloat.h"
#include "levels/perks/PerksHandler.h"

using namespace PavroKit;
using Roguelike::PerksHandler;
using Testing::Survivor;

namespace {

float Amount(const std::string& consumable) {
    return Engine::Resources::Load<ScriptableFloat>("Consumables/" + consumable)->Value();
}

std::size_t WeaponsCount() {
    return SceneReferences::Player()->Owner()->GetComponentsInChildren<Weaponry::Weapon>().size();
}

void GoHomeAndPlay(Survivor& game, std::string_view level) {
    game.Choose("Go Home");
    ASSERT_TRUE(game.RunUntilScene("Main Menu"));
    game.Choose("Play");
    game.AwaitLevel(level);
}

TEST(Survivor, TheFirstLaunchLeadsThroughTheIntroToTheFirstLevel) {
    Survivor game;
    game.AwaitLevel("Intro");
    EXPECT_TRUE(game.Shows("Guide/Hint"));
    ASSERT_EQ(game.PlayUntil({"Results"}), "Results");
    EXPECT_TRUE(game.Shows("Victory"));
    EXPECT_GT(Amount("Coins"), 0);

    GoHomeAndPlay(game, "Meadow");
    EXPECT_EQ(Amount("Scrap"), 0);
    EXPECT_EQ(WeaponsCount(), 1u);
    EXPECT_TRUE(PerksHandler::AppliedPerks().empty());
}

TEST(Survivor, ADodgingPlayerWinsTheFirstLevelAcrossARestart) {
    Survivor game("Main Menu", 1, &Survivor::SkipIntro);
    game.AllowErrors("Leveled up multiple times");
    game.Choose("Play");
    game.AwaitLevel("Meadow");
    game.PlayUntil({"Shop"});
    game.PlayUntil({"Countdown"});
    ASSERT_EQ(game.PlayUntil({"Shop"}), "Shop");
    game.RunFor(4);
    while (game.BuySomething()) {}
    const auto run = [] { return std::tuple(Amount("Scrap"), WeaponsCount(), PerksHandler::AppliedPerks().size()); };
    const auto before = run();
    EXPECT_GT(WeaponsCount(), 1u);

    game.NextLaunch().scene = {};
    game.Restart();
    game.AwaitLevel("Meadow");
    EXPECT_EQ(Survivor::Level().CurrentWaveIndex(), 2);
    EXPECT_EQ(run(), before);

    ASSERT_EQ(game.PlayUntil({"Results"}), "Results");
    EXPECT_TRUE(game.Shows("Victory"));
    GoHomeAndPlay(game, "Dunes");
}

TEST(Survivor, APlayerWhoStandsStillIsRevivedOnceAndThenLoses) {
    Survivor game("Main Menu");
    game.standsStill = true;
    game.Choose("Play");
    game.AwaitLevel("Meadow");
    ASSERT_EQ(game.PlayUntil({"Revive Popup", "Results"}), "Revive Popup");
    game.Choose("Accept");
    ASSERT_TRUE(game.RunUntil([] { return !SceneReferences::PlayerHealthy()->IsDead(); }));
    game.RunFor(1);

    ASSERT_EQ(game.PlayUntil({"Revive Popup", "Results"}), "Results");
    EXPECT_TRUE(game.Shows("Defeat"));
    GoHomeAndPlay(game, "Meadow");
}

}
