/*
 * Plays the energy economy through taps at two screen sizes: levels use energy up, and the clock
 * or gems from the wheel bring it back. The steps of the test share one balance, so each amount
 * expected rests on the steps before it. Launch builds the game on a save file in the fixture's
 * folder, and calling it again shows what was saved.
 */
#include "economy/consumables/ConsumableMerchant.h"
#include "economy/rewards/ItemRewarder.h"
#include "engine/device/Screen.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "engine/time/DateTime.h"
#include "kit/Files.h"
#include "play/Game.h"

using namespace PavroKit;
using Consumables::ConsumableMerchant;
using Engine::DateTime;
using Engine::Scenes;
using Testing::Game;
using Testing::TapWhenReady;

namespace {

float Amount(std::string_view consumable) {
    return ConsumableMerchant::GetConsumableByName(consumable)->Value();
}

/// A player at home on a save file of their own, with a clock that moves only when the test says so.
class Spending : public testing::TestWithParam<std::pair<int, int>> {
protected:
    Spending() { Launch(); }

    void Launch() {
        // An assignment alone would destroy the old game only after the new one was built, and
        // both would be alive on one save file.
        game.reset();
        game = std::make_unique<Game>("Main Menu", 1, [this] {
            // Read through this at launch, so a relaunch starts at the time to which the test has
            // moved the clock.
            Engine::WallClock::Set(now);
            Engine::Screen::SetSize(GetParam().first, GetParam().second);
            Engine::Store::Open(Engine::OpenSaveFile(folder.Path() / "save.db"));
        });
        game->RunFor(1);
    }

    void Photograph(std::string_view name) const {
        Game::Photograph(fmt::format("spending-{}x{}-{}", GetParam().first, GetParam().second, name));
    }

    /// Tries to play with no energy left.
    void RunOutOfEnergy() {
        // From 4 energy this plays four rounds; the tap on Play after them is the one that is
        // refused.
        while (Amount("Energy") >= 1)
            PlayAndGiveUp(*game);
        TapWhenReady(*game, "Play");
        game->RunFor(1);
    }

    /// Spins on the wheel, for free and then for videos, until the gems buy a refill.
    void WinGems() {
        // The cap of forty ends an unlucky series without a failure, so the caller checks the gems
        // itself.
        for (int spin = 0; spin < 40 && Amount("Gems") < 10; ++spin) {
            TapWhenReady(*game, Game::Shows("Free Spin") ? "Free Spin" : "Video Spin");
            ASSERT_TRUE(game->RunUntil(&Consumables::ItemRewarder::IsScreenVisible, 15));
            TapWhenReady(*game, "Claim");
        }
        TapWhenReady(*game, "Close Wheel");
        game->RunFor(0.5f);
    }

    // Declared before game and so destroyed after it: the folder is still there while the game
    // shuts down.
    Testing::TemporaryFolder folder;
    DateTime now{2024, 2, 21, 12};
    std::unique_ptr<Game> game;
};

}

TEST_P(Spending, ALevelCostsEnergyThatComesBackOrIsBoughtWithGems) {
    Photograph("home");
    EXPECT_EQ(Amount("Energy"), 5);
    PlayAndGiveUp(*game);
    EXPECT_EQ(Amount("Energy"), 4);

    RunOutOfEnergy();
    EXPECT_EQ(Scenes::Active().name, "Main Menu");
    ASSERT_TRUE(Game::Shows("Energy Popup"));
    Photograph("out-of-energy");
    EXPECT_TRUE(Testing::TextOf("Energy Popup/Window/Missing").ends_with("Energy"));
    EXPECT_TRUE(Testing::TextOf("Energy Popup/Window/Recharge/Next/Timer").starts_with("09:"));

    // Waiting is one way out: the popup counts down, and then the level can start.
    now = now.AddMinutes(10);
    Engine::WallClock::Set(now);
    game->RunFor(2);
    EXPECT_EQ(Amount("Energy"), 1);
    TapWhenReady(*game, "Energy Popup/Window/Close");
    PlayAndGiveUp(*game);
    EXPECT_EQ(Amount("Energy"), 0);

    // Gems are the other: the wheel gives them, and ten buy ten energy.
    TapWhenReady(*game, "Play");
    TapWhenReady(*game, "Refill");
    game->RunFor(0.5f);
    EXPECT_TRUE(Testing::TextOf("Shortage Popup/Window/Missing").ends_with("Gems"));
    Photograph("out-of-gems");
    TapWhenReady(*game, "Shortage Popup/Window/Close");
    TapWhenReady(*game, "Spin");
    WinGems();
    ASSERT_GE(Amount("Gems"), 10);
    // Plays away whatever energy there is after the spins, so that the refill is counted from
    // nothing, and opens the popup again.
    RunOutOfEnergy();
    // The wheel decides how many gems there are, so the price is checked as a difference: 13
    // before must leave 3.
    const float gems = Amount("Gems");
    TapWhenReady(*game, "Refill");
    ASSERT_TRUE(game->RunUntil(&Consumables::ItemRewarder::IsScreenVisible));
    game->RunFor(1);
    Photograph("refilled");
    TapWhenReady(*game, "Claim");
    EXPECT_TRUE(game->RunUntil([] { return !Game::Shows("Energy Popup"); }));
    EXPECT_EQ(Amount("Gems"), gems - 10);
    EXPECT_EQ(Amount("Energy"), 10);

    // The same folder is opened again, so these amounts come from the save.
    Launch();
    EXPECT_EQ(Amount("Gems"), gems - 10);
    EXPECT_EQ(Amount("Energy"), 10);
    PlayAndGiveUp(*game);
    EXPECT_EQ(Amount("Energy"), 9);
}

// Names the cases by size, as in 540x960, where gtest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(Sizes, Spending, testing::Values(std::pair(540, 960), std::pair(1000, 700)),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.first, size.param.second); });
