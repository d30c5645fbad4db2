/*
 * Plays through shop visits on both sides of a forced kill, and checks that a locked card keeps
 * its goods, its lock and its price. The fixture's constructor plays as far as the second run,
 * LockTheFirstCard stores the card's name and price in goods and firstPrice, and the tests compare
 * the first card of a later shop with them. FirstCard asks the current shop anew on each call, so
 * no card is held across a relaunch.
 */
#include "levels/shop/InRunShopScreen.h"
#include "levels/shop/ShopGoods.h"
#include "play/Survivor.h"

using namespace PavroKit;
using Roguelike::InRunShopScreen;
using Testing::Survivor;

namespace {

Ref<Roguelike::InRunShopCard> FirstCard() {
    return InRunShopScreen::Instance()->Cards().at(0);
}

std::string Shown(const Ref<Roguelike::InRunShopCard>& card, std::string_view part) {
    return card->Owner()->FindDescendant(part)->GetComponentInChildren<Engine::Label>()->Text();
}

/// Stops the strip from scrolling by itself almost as soon as a touch can, and waits for the shop to take touches.
void Settle(Survivor& game) {
    ASSERT_TRUE(game.RunUntilShown("Shop"));
    game.RunFor(1.1f);
    Testing::Tap(game, "Coming Wave");
    game.RunFor(1.5f);
}

// Ends at 540 by 960, the size that the fixture starts with, so the test plays on at the size it
// had before.
void Photograph(Survivor& game, std::string_view name) {
    for (const Engine::Vec2Int& size : {Engine::Vec2Int(1000, 700), {540, 960}}) {
        Engine::Screen::SetSize(size.x, size.y);
        game.RunFor(0.3f);
        Survivor::Photograph(fmt::format("shop-{}-{}", name, size.x));
    }
}

/// A player in their second run, since locks are kept from the first, in a level with a shop after each of its first
/// two waves.
class ShopVisit : public testing::Test {
protected:
    ShopVisit() {
        for (int run = 1; run <= 2; ++run) {
            Testing::TapWhenReady(game, "Play");
            game.AwaitLevel("Meadow");
            // The first run is given up and left for home; the second stays open in the level,
            // where the tests take over.
            if (run == 2)
                break;
            Testing::TapWhenReady(game, "Open Pause");
            Testing::TapWhenReady(game, "Give Up");
            Testing::TapWhenReady(game, "Go Home");
            // An EXPECT, because gtest's ASSERT macros return from the function and cannot be used
            // in a constructor.
            EXPECT_TRUE(game.RunUntilScene("Main Menu"));
            game.RunFor(1);
        }
    }

    /// In the first shop, whose prices are those of the wave of index 0.
    void LockTheFirstCard() {
        ASSERT_EQ(game.PlayUntil({"Shop"}), "Shop");
        Settle(game);
        Testing::Tap(game, FirstCard()->Owner()->FindDescendant("Lock"));
        game.RunFor(0.5f);
        ASSERT_TRUE(FirstCard()->IsLocked());
        goods = Shown(FirstCard(), "Name");
        firstPrice = Shown(FirstCard(), "Price");
        Testing::TapWhenReady(game, "Next Wave");
        // PlayUntil returns at once when its screen already shows, so without this wait the next
        // search for a shop could find the one being left.
        ASSERT_TRUE(game.RunUntil([] { return !Survivor::Shows("Shop"); }));
    }

    /// Comes back from the splash, to the level that was left.
    void KillAndRelaunch() {
        // Cleared ahead of the kill, since it shapes the launch that follows.
        game.NextLaunch().scene.clear();
        game.KillOnceWritten();
        game.AwaitLevel("Meadow");
    }

    Survivor game{"Main Menu", 1, [] { Engine::Screen::SetSize(540, 960); }};
    std::string goods;
    std::string firstPrice;
};

}

TEST_F(ShopVisit, ACardUnlockedBeforeAKillKeepsThePriceOfItsFirstLock) {
    LockTheFirstCard();
    ASSERT_EQ(game.PlayUntil({"Shop"}), "Shop");
    Settle(game);
    ASSERT_EQ(Shown(FirstCard(), "Name"), goods) << "the locked card comes first";
    ASSERT_EQ(Shown(FirstCard(), "Price"), firstPrice);
    const Ref<RPG::Equipment> offered = FirstCard()->DisplayedEquipment();
    // Index 1 is the wave of this second shop. If its price equalled the first one, the checks
    // below could not tell a kept price from a new one.
    ASSERT_NE(firstPrice, Roguelike::PriceText("Scrap", Roguelike::BuyingPrice(offered, 1)))
        << "a lock must be worth its price";
    Testing::Tap(game, FirstCard()->Owner()->FindDescendant("Unlock"));
    game.RunFor(0.5f);
    EXPECT_EQ(Shown(FirstCard(), "Price"), firstPrice) << "until the showing ends";

    KillAndRelaunch();
    // There is no PlayUntil before this: the relaunch itself has to come back to the shop.
    Settle(game);
    Photograph(game, "relaunched-unlocked");
    ASSERT_EQ(Shown(FirstCard(), "Name"), goods);
    EXPECT_FALSE(FirstCard()->IsLocked());
    EXPECT_EQ(Shown(FirstCard(), "Price"), firstPrice);
    // The new lock must take up the old price, not fix that of the second wave.
    Testing::Tap(game, FirstCard()->Owner()->FindDescendant("Lock"));
    game.RunFor(0.5f);
    EXPECT_TRUE(FirstCard()->IsLocked());
    EXPECT_EQ(Shown(FirstCard(), "Price"), firstPrice) << "locked again, at the price it had before the kill";
}

TEST_F(ShopVisit, ACardLockedBeforeAKillInTheNextWaveIsStillLockedInTheNextShop) {
    LockTheFirstCard();
    // Lets the second wave get under way, so that the kill falls in the wave and not in a shop.
    game.RunFor(3);
    KillAndRelaunch();

    ASSERT_EQ(game.PlayUntil({"Shop"}), "Shop");
    Settle(game);
    Photograph(game, "relaunched-locked");
    EXPECT_EQ(Shown(FirstCard(), "Name"), goods);
    EXPECT_TRUE(FirstCard()->IsLocked());
    EXPECT_EQ(Shown(FirstCard(), "Price"), firstPrice);
}
