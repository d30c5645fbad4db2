#include "core/variables/ScriptableFloat.h"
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

void Photograph(Survivor& game, std::string_view name) {
    for (const Engine::Vec2Int& size : {Engine::Vec2Int(1000, 700), {540, 960}}) {
        Engine::Screen::SetSize(size.x, size.y);
        game.RunFor(0.3f);
        Survivor::Photograph(fmt::format("shop-{}-{}", name, size.x));
    }
}

}

// In the player's second run, since locks are kept from the first, and in a level with a shop after each of its first
// two waves.
TEST(ShopVisit, ACardUnlockedBeforeAKillKeepsThePriceOfItsFirstLock) {
    Survivor game("Main Menu", 1, [] { Engine::Screen::SetSize(540, 960); });
    for (int run = 1; run <= 2; ++run) {
        Testing::TapWhenReady(game, "Play");
        game.AwaitLevel("Meadow");
        if (run == 2)
            break;
        Testing::TapWhenReady(game, "Open Pause");
        Testing::TapWhenReady(game, "Give Up");
        Testing::TapWhenReady(game, "Go Home");
        ASSERT_TRUE(game.RunUntilScene("Main Menu"));
        game.RunFor(1);
    }

    ASSERT_EQ(game.PlayUntil({"Shop"}), "Shop");
    Settle(game);
    Testing::Tap(game, FirstCard()->Owner()->FindDescendant("Lock"));
    game.RunFor(0.5f);
    ASSERT_TRUE(FirstCard()->IsLocked());
    const std::string goods = Shown(FirstCard(), "Name");
    const std::string firstPrice = Shown(FirstCard(), "Price");
    Testing::TapWhenReady(game, "Next Wave");
    ASSERT_TRUE(game.RunUntil([] { return !Survivor::Shows("Shop"); }));

    ASSERT_EQ(game.PlayUntil({"Shop"}), "Shop");
    Settle(game);
    ASSERT_EQ(Shown(FirstCard(), "Name"), goods) << "the locked card comes first";
    ASSERT_EQ(Shown(FirstCard(), "Price"), firstPrice);
    const Ref<RPG::Equipment> offered = FirstCard()->DisplayedEquipment();
    ASSERT_NE(firstPrice, Roguelike::PriceText("Scrap", Roguelike::BuyingPrice(offered, 1)))
        << "a lock must be worth its price";
    Testing::Tap(game, FirstCard()->Owner()->FindDescendant("Unlock"));
    game.RunFor(0.5f);
    EXPECT_EQ(Shown(FirstCard(), "Price"), firstPrice) << "until the showing ends";

    // Back from the splash, to the level that was left.
    game.NextLaunch().scene.clear();
    game.Kill();
    game.AwaitLevel("Meadow");
    Settle(game);
    Photograph(game, "relaunched-unlocked");
    ASSERT_EQ(Shown(FirstCard(), "Name"), goods);
    EXPECT_FALSE(FirstCard()->IsLocked());
    EXPECT_EQ(Shown(FirstCard(), "Price"), firstPrice);
    Testing::Tap(game, FirstCard()->Owner()->FindDescendant("Lock"));
    game.RunFor(0.5f);
    EXPECT_TRUE(FirstCard()->IsLocked());
    EXPECT_EQ(Shown(FirstCard(), "Price"), firstPrice) << "locked again, at the price it had before the kill";
}
