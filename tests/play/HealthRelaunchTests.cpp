// The player's health carries over from wave to wave, and so over a relaunch: a quit heals nothing, and the maximum
// that perks and items give is whole when the level comes back.
#include "core/variables/ScriptableFloat.h"
#include "play/OnDisk.h"

using namespace PavroKit;
using Testing::OnDisk;
using Testing::Survivor;

namespace {

struct Health {
    float current = 0;
    float maximum = 0;

    bool operator==(const Health&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Health& health) {
        return out << health.current << " of " << health.maximum;
    }
};

Health PlayerHealth() {
    const auto healthy = SceneReferences::PlayerHealthy();
    return {healthy->CurrentHealth(), healthy->CurrentMaxHealth()};
}

/// The player's own, without perks or items.
constexpr float baseMaxHealth = 100;

bool InWave(int index) {
    return Survivor::Level().IsWaveActive() && Survivor::Level().CurrentWaveIndex() == index;
}

/// Stands in the enemies' way until they have taken that much health, and gives whether they did.
bool GetHurt(Survivor& game, float loss) {
    const float before = PlayerHealth().current;
    const auto hurtEnough = [&] { return PlayerHealth().current <= before - loss; };
    game.standsStill = true;
    const bool hurt = game.RunUntil(
                          [&] {
                              game.PlayUntil({"Revive Popup"}, 0.2f);
                              return hurtEnough() || !Survivor::Level().IsWaveActive();
                          },
                          30) &&
                      hurtEnough();
    game.standsStill = false;
    return hurt && PlayerHealth().current > 0;
}

class HealthRelaunch : public testing::TestWithParam<Engine::Vec2Int> {
protected:
    void Photograph(std::string_view name) const {
        Survivor::Photograph(fmt::format("health-{}-{}x{}", name, GetParam().x, GetParam().y));
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, HealthRelaunch,
                         testing::Values(Engine::Vec2Int(540, 960), Engine::Vec2Int(1000, 700)),
                         [](const auto& screen) { return fmt::format("{}x{}", screen.param.x, screen.param.y); });

TEST_P(HealthRelaunch, AHurtPlayerComesBackAsHurtWithTheWholeMaximum) {
    const OnDisk disk(GetParam());
    Health inShop;
    {
        const auto game = disk.Launch("Main Menu");
        game->Choose("Play");
        game->AwaitLevel("Meadow");
        // Hurt in a wave whose shop comes after perks and items have raised the maximum.
        ASSERT_TRUE(game->RunUntil(
            [&] {
                game->PlayUntil({}, 0.2f);
                return InWave(3);
            },
            400));
        // More than the perks and items of the steps before the shop give back as they raise the maximum.
        ASSERT_TRUE(GetHurt(*game, 90));
        ASSERT_EQ(game->PlayUntil({"Shop", "Revive Popup"}), "Shop");
        game->RunFor(1);
        inShop = PlayerHealth();
        ASSERT_GT(inShop.maximum, baseMaxHealth) << "perks and items add to it";
        ASSERT_LT(inShop.current, inShop.maximum) << "the player is hurt";
        // Closed in the shop.
    }

    const auto backInShop = [&](std::string_view how) {
        auto game = disk.Launch();
        EXPECT_TRUE(game->RunUntilScene("Meadow")) << how;
        EXPECT_TRUE(game->RunUntilShown("Shop")) << how;
        game->RunFor(1);
        EXPECT_EQ(PlayerHealth(), inShop) << how;
        EXPECT_EQ(Engine::Resources::Load<ScriptableFloat>("player/Health")->Value(), inShop.maximum) << how;
        return game;
    };
    {
        const auto game = backInShop("after a close");
        Photograph("shop");
    }

    // Killed part of the way through the next wave, hurt again: it comes back to the health it began with.
    ASSERT_TRUE(disk.KillAfter([](Survivor& game) {
        if (!game.RunUntilScene("Meadow") || !game.RunUntilShown("Shop"))
            return false;
        game.RunFor(4);
        game.Choose("Next Wave");
        game.PlayUntil({}, 1);
        return InWave(4) && GetHurt(game, 10) && InWave(4);
    }));
    const auto game = disk.Launch();
    ASSERT_TRUE(game->RunUntilScene("Meadow"));
    game->RunFor(1);
    ASSERT_FALSE(Survivor::Level().IsWaveActive());
    EXPECT_EQ(Survivor::Level().CurrentWaveIndex(), 4);
    EXPECT_EQ(PlayerHealth(), inShop) << "after a kill in the wave";
    Photograph("wave-start");

    // The wave is then played from that health.
    game->PlayUntil({}, 1);
    ASSERT_TRUE(InWave(4));
    EXPECT_LE(PlayerHealth().current, inShop.current);
}

}
