#include "economy/consumables/ConsumableMerchant.h"
#include "economy/rewards/ItemRewarder.h"
#include "economy/wheel/SpinningWheel.h"
#include "engine/time/DateTime.h"
#include "play/Game.h"

using namespace PavroKit;
using Consumables::ItemRewarder;
using Engine::Scenes;
using Testing::Game;
using Testing::TapWhenReady;

namespace {

/// What the wheel pays in.
using Holdings = std::array<float, 3>;

Holdings Held() {
    const auto amount = [](std::string_view name) {
        return Consumables::ConsumableMerchant::GetConsumableByName(name)->Value();
    };
    return {amount("Coins"), amount("Gems"), amount("Energy")};
}

/// The amounts that the slots of the disc show.
std::set<float> Prizes() {
    std::set<float> prizes;
    for (const auto& slot : Scenes::FindAll<MetaGame::SpinningWheelSlot>())
        prizes.insert(std::stof(slot->Owner()->FindChild("Amount")->GetComponent<Engine::Label>()->Text()));
    return prizes;
}

/// The player at home, with a clock that stands still, so that energy does not come back by itself.
class Wheel : public testing::Test {
protected:
    void Open() {
        TapWhenReady(game, "Open Wheel");
        game.RunFor(1);
    }

    /// Spins for free, and kills the game while the disc is still turning.
    void KillMidTurn(std::string_view photo) {
        TapWhenReady(game, "Free Spin");
        game.RunFor(2.5f);
        ASSERT_TRUE(Scenes::Find<MetaGame::SpinningWheel>()->IsTurning());
        ASSERT_FALSE(ItemRewarder::IsScreenVisible());
        Photograph(photo);
        game.KillOnceWritten();
        game.RunFor(1);
    }

    void Photograph(std::string_view name) {
        for (const Engine::Vec2Int& size : {Engine::Vec2Int(540, 960), {1000, 700}}) {
            Engine::Screen::SetSize(size.x, size.y);
            game.RunFor(0.2f);
            Game::Photograph(fmt::format("wheel-{}-{}", name, size.x));
        }
    }

    /// What was paid since `before`, which must be a single prize of the disc.
    static float PaidSince(const Holdings& before) {
        const Holdings now = Held();
        float paid = 0;
        int gains = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_GE(now[i], before[i]);
            if (now[i] != before[i]) {
                paid = now[i] - before[i];
                ++gains;
            }
        }
        EXPECT_EQ(gains, 1) << "one prize, in one consumable";
        return paid;
    }

    Game game{"Main Menu", 1, [] { Engine::WallClock::Set({2024, 2, 21, 12}); }};
};

}

TEST_F(Wheel, AKillWhileTheDiscTurnsNeitherSpinsAgainNorLosesThePrize) {
    game.RunFor(1);
    const Holdings before = Held();
    Open();
    EXPECT_EQ(Testing::TextOf("Free Spin/Face/Content/Label"), "Spin 1 / 3");
    KillMidTurn("turning");

    // The prize that the disc was heading for is paid at once, and shown.
    ASSERT_TRUE(game.RunUntil(&ItemRewarder::IsScreenVisible, 3));
    Photograph("owed-prize");
    TapWhenReady(game, "Claim");
    game.RunFor(0.5f);
    Open();
    const float paid = PaidSince(before);
    EXPECT_TRUE(Prizes().contains(paid)) << paid;
    EXPECT_EQ(Testing::TextOf("Free Spin/Face/Content/Label"), "Spin 2 / 3") << "the spin was spent";

    // Only once, whatever ends the next launch.
    const Holdings afterPrize = Held();
    game.KillOnceWritten();
    game.RunFor(2);
    EXPECT_FALSE(ItemRewarder::IsScreenVisible());
    game.Restart();
    game.RunFor(2);
    EXPECT_EQ(Held(), afterPrize);
}

TEST_F(Wheel, AKillAfterTheDiscHasStoppedPaysThePrizeOnce) {
    game.RunFor(1);
    const Holdings before = Held();
    Open();
    TapWhenReady(game, "Free Spin");
    ASSERT_TRUE(game.RunUntil(&ItemRewarder::IsScreenVisible, 15));
    const float paid = PaidSince(before);
    const Holdings afterPrize = Held();

    game.KillOnceWritten();
    game.RunFor(2);
    EXPECT_FALSE(ItemRewarder::IsScreenVisible());
    EXPECT_EQ(Held(), afterPrize);
    Open();
    EXPECT_TRUE(Prizes().contains(paid)) << paid;
    EXPECT_EQ(Testing::TextOf("Free Spin/Face/Content/Label"), "Spin 2 / 3");
}
