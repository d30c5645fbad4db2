// Loot that is on its way to the player when the game is killed or closed: after the relaunch the player holds what
// the loot would have given them had the game played on, no less and no more.
#include "combat/actors/SceneReferences.h"
#include "combat/health/Healthy.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/variables/ScriptableFloat.h"
#include "economy/loot/LootData.h"
#include "economy/loot/LootHandler.h"
#include "play/OnDisk.h"

using namespace PavroKit;
using Loot::LootHandler;
using Testing::OnDisk;
using Testing::Survivor;

namespace {

float Amount(const std::string& variable) {
    return Engine::Resources::Load<ScriptableFloat>(variable)->Value();
}

/// All that the loot of a wave gives, and the rank that its experience brings.
auto Holdings() {
    return std::tuple(Amount("Consumables/Coins"), Amount("Consumables/Scrap"), Amount("levels/Experience"),
                      Amount("levels/Rank"));
}

/// Counts the loot that is flying to a collector.
class Flights {
public:
    Flights()
        : claimed(LootHandler::OnLootColliderCollected().Add(
              [this](const auto&, const auto& collector) { inFlight += collector ? 1 : 0; })),
          arrived(LootHandler::OnLootCollected().Add(
              [this](const auto&, const auto& collector) { inFlight -= collector ? 1 : 0; })) {}
    Flights(const Flights&) = delete;
    Flights& operator=(const Flights&) = delete;
    ~Flights() {
        LootHandler::OnLootColliderCollected().Remove(claimed);
        LootHandler::OnLootCollected().Remove(arrived);
    }

    int InFlight() const { return inFlight; }

private:
    int inFlight = 0;
    Engine::ListenerId claimed;
    Engine::ListenerId arrived;
};

/// From the menu through the first wave, to the frame in which it ends. False where it does not get there.
bool PlayThroughTheFirstWave(Survivor& game) {
    game.Choose("Play");
    if (!game.RunUntilScene("Meadow"))
        return false;
    game.RunFor(1);
    // In short turns, so that the wave does not end in one.
    const auto playUntilLeft = [&](float seconds) {
        return game.RunUntil(
            [&] {
                game.PlayUntil({}, 0.02f);
                return Survivor::Level().IsWaveActive() && Survivor::Level().CurrentWaveRemainingTime() < seconds;
            },
            100);
    };
    return playUntilLeft(0.5f) && Survivor::Level().CurrentWaveIndex() == 0 &&
           game.RunUntil([] { return !Survivor::Level().IsWaveActive(); }, 1);
}

/// What a relaunch on that save holds, once the level is back; photographed then, given a name.
auto Relaunched(const OnDisk& save, std::string_view photo = {}) {
    const auto game = save.Launch();
    EXPECT_TRUE(game->RunUntilScene("Meadow"));
    game->RunFor(0.5f);
    if (!photo.empty())
        Survivor::Photograph(photo);
    return Holdings();
}

class LootRelaunch : public testing::TestWithParam<Engine::Vec2Int> {
protected:
    std::string PhotoName(std::string_view name) const {
        return fmt::format("loot-{}-{}x{}", name, GetParam().x, GetParam().y);
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, LootRelaunch, testing::Values(Engine::Vec2Int(540, 960), Engine::Vec2Int(1000, 700)),
                         [](const auto& screen) { return fmt::format("{}x{}", screen.param.x, screen.param.y); });

TEST_P(LootRelaunch, AKillAtAnyFrameOfThePullAfterAWaveLosesNoLootAndPaysNoneTwice) {
    const OnDisk disk(GetParam());
    // What a kill would leave after each frame, from the one in which the wave ends to the one in which the last
    // loot arrives.
    std::vector<std::unique_ptr<OnDisk>> killed;
    decltype(Holdings()) afterThePull;
    {
        const auto game = disk.Launch("Main Menu");
        const Flights flights;
        ASSERT_TRUE(PlayThroughTheFirstWave(*game));
        ASSERT_GT(flights.InFlight(), 0) << "the loot around the player flies in";
        for (killed.push_back(disk.AsKilledNow()); flights.InFlight() > 0; killed.push_back(disk.AsKilledNow()))
            game->Step();
        afterThePull = Holdings();
    }

    for (std::size_t frame = 0; frame < killed.size(); ++frame)
        EXPECT_EQ(Relaunched(*killed[frame], frame == killed.size() / 2 ? PhotoName("mid-pull-killed") : ""),
                  afterThePull)
            << "killed " << frame << " frames after the wave ended";
}

float PlayerHealth() {
    return SceneReferences::PlayerHealthy()->CurrentHealth();
}

// A berry heals the player as it arrives. Its heal goes through a float that is not saved, into the health, which is:
// one on its way as a wave ends is owed, and heals once the saved health and the whole maximum are back.
TEST_P(LootRelaunch, ABerryOnItsWayAsAWaveEndsHealsOnceAfterAKillAtAnyFrameOfItsFlight) {
    const OnDisk disk(GetParam());
    std::vector<std::unique_ptr<OnDisk>> killed;
    float afterThePull = 0;
    {
        const auto game = disk.Launch("Main Menu");
        const Flights flights;
        // Hurt early, by standing in the enemies' way, so that the heal shows.
        game->Choose("Play");
        game->AwaitLevel("Meadow");
        game->standsStill = true;
        ASSERT_TRUE(game->RunUntil(
            [&] {
                game->PlayUntil({}, 0.1f);
                return PlayerHealth() <= 70 || !Survivor::Level().IsWaveActive();
            },
            60));
        game->standsStill = false;
        ASSERT_TRUE(game->RunUntil(
            [&] {
                game->PlayUntil({}, 0.02f);
                return !Survivor::Level().IsWaveActive();
            },
            100));
        // One of the wave's last kills would drop it at the player's feet.
        const auto berry = Engine::Resources::Load<Loot::LootData>("loot/Berry");
        LootHandler::DropLoot(berry, SceneReferences::PlayerHealthy()->Owner()->Position(), nullptr);
        bool isClaimed = false;
        const auto claimed = LootHandler::OnLootColliderCollected().Add([&](const auto& loot, const auto& collector) {
            isClaimed |= collector && LootHandler::GetLootData(loot) == berry;
        });
        const float hurt = PlayerHealth();
        ASSERT_LT(hurt, SceneReferences::PlayerHealthy()->CurrentMaxHealth() - 15);
        ASSERT_TRUE(game->RunUntil([&] { return isClaimed; }, 1));
        LootHandler::OnLootColliderCollected().Remove(claimed);
        // From the frame in which it is claimed to the one in which it has healed.
        for (int frame = 0; frame < 100 && (flights.InFlight() > 0 || PlayerHealth() == hurt); ++frame) {
            killed.push_back(disk.AsKilledNow());
            game->Step();
        }
        afterThePull = PlayerHealth();
        ASSERT_GT(afterThePull, hurt) << "the berry heals";
    }

    for (std::size_t frame = 0; frame < killed.size(); ++frame) {
        const auto game = killed[frame]->Launch();
        ASSERT_TRUE(game->RunUntilScene("Meadow"));
        game->RunFor(1);
        if (frame == killed.size() / 2)
            Survivor::Photograph(PhotoName("berry-killed"));
        EXPECT_EQ(PlayerHealth(), afterThePull) << "killed " << frame << " frames after it was claimed";
    }
}

// The run's Scrap and Experience end with it: what flies in as the player dies pays into the run that ends, and none of
// it carries into the next, whether the game plays on or is killed on the way.
TEST_P(LootRelaunch, LootOnItsWayAsThePlayerDiesEndsWithTheRunAfterAKillAtAnyFrameOfItsFlight) {
    const OnDisk disk(GetParam());
    std::vector<std::unique_ptr<OnDisk>> killed;
    decltype(Holdings()) afterTheEnd;
    {
        const auto game = disk.Launch("Main Menu");
        const Flights flights;
        game->Choose("Play");
        game->AwaitLevel("Meadow");
        game->standsStill = true;
        ASSERT_TRUE(game->RunUntil(
            [&] {
                game->PlayUntil({}, 0.02f);
                return PlayerHealth() < 40;
            },
            120));
        // Frame by frame, standing, to the death, and on until what was flying has arrived. Kills around the player
        // would drop their Scrap at its feet, to fly in as it lands (their Experience would stop the game for offers).
        const auto scrap = Engine::Resources::Load<Loot::LootData>("loot/Scrap");
        ASSERT_TRUE(game->RunUntil(
            [&] {
                LootHandler::DropLoot(scrap, SceneReferences::PlayerHealthy()->Owner()->Position(), nullptr);
                return SceneReferences::PlayerHealthy()->IsDead();
            },
            60));
        ASSERT_GT(flights.InFlight(), 0) << "loot flies in as the player dies";
        for (int frame = 0; frame < 100 && flights.InFlight() > 0; ++frame) {
            killed.push_back(disk.AsKilledNow());
            game->Step();
        }
        ASSERT_EQ(game->PlayUntil({"Results"}, 30), "Results");
        game->RunFor(1);
        afterTheEnd = Holdings();
    }

    for (std::size_t frame = 0; frame < killed.size(); ++frame) {
        const auto game = killed[frame]->Launch();
        ASSERT_TRUE(game->RunUntilShown("Results", 20));
        game->RunFor(1);
        if (frame == killed.size() / 2)
            Survivor::Photograph(PhotoName("death-killed"));
        EXPECT_EQ(Holdings(), afterTheEnd) << "killed " << frame << " frames after the death";
        // Nor is any of it left to pay into the next run.
        EXPECT_FALSE(PavroSaveSystem::HasKey("LOOT_HANDLER_OWED_LOOT"))
            << "killed " << frame << " frames after the death";
    }
}

TEST_P(LootRelaunch, AGameClosedAsTheLootFliesInComesBackAsOneKilledThenWould) {
    const OnDisk disk(GetParam());
    std::unique_ptr<OnDisk> killed;
    decltype(Holdings()) atClose;
    {
        const auto game = disk.Launch("Main Menu");
        const Flights flights;
        ASSERT_TRUE(PlayThroughTheFirstWave(*game));
        game->Step(5);
        ASSERT_GT(flights.InFlight(), 0);
        killed = disk.AsKilledNow();
        atClose = Holdings();
    }

    const auto afterAClose = Relaunched(disk, PhotoName("mid-pull-closed"));
    EXPECT_NE(afterAClose, atClose) << "the loot that was on its way pays";
    EXPECT_EQ(afterAClose, Relaunched(*killed));
}

TEST_P(LootRelaunch, AGameKilledAsTheLootFliesInComesBackAsItsCopyAndAsTheGameLeftRunning) {
    // The same game left running, to the end of the pull.
    decltype(Holdings()) afterThePull;
    {
        const OnDisk running(GetParam());
        const auto game = running.Launch("Main Menu");
        const Flights flights;
        ASSERT_TRUE(PlayThroughTheFirstWave(*game));
        game->Step(5);
        ASSERT_GT(flights.InFlight(), 0);
        while (flights.InFlight() > 0)
            game->Step();
        afterThePull = Holdings();
    }

    const OnDisk disk(GetParam());
    const OnDisk copy(GetParam());
    ASSERT_TRUE(disk.KillAfter(
        [&](Survivor& game) {
            const Flights flights;
            if (!PlayThroughTheFirstWave(game))
                return false;
            game.Step(5);
            disk.CopyInto(copy);
            return flights.InFlight() > 0;
        },
        "Main Menu"));
    const auto afterTheKill = Relaunched(disk, PhotoName("mid-pull-sigkill"));
    EXPECT_EQ(afterTheKill, Relaunched(copy));
    EXPECT_EQ(afterTheKill, afterThePull);
}

}

namespace {

/// The loot that lies on the ground, landed and not yet claimed.
class Lying {
public:
    Lying()
        : landed(LootHandler::OnLootColliderDropped().Add([this](const auto& loot) { lying.insert(loot); })),
          claimed(LootHandler::OnLootColliderCollected().Add(
              [this](const auto& loot, const auto&) { lying.erase(loot); })) {}
    Lying(const Lying&) = delete;
    Lying& operator=(const Lying&) = delete;
    ~Lying() {
        LootHandler::OnLootColliderDropped().Remove(landed);
        LootHandler::OnLootColliderCollected().Remove(claimed);
    }

    std::size_t Count() const { return lying.size(); }

private:
    std::unordered_set<Ref<Engine::Collider>> lying;
    Engine::ListenerId landed;
    Engine::ListenerId claimed;
};

}

// What lies on the ground is not saved, so loot left lying as a wave begins is lost to a quit during that wave. The
// loot of a wave's last kills is still in the air as the wave ends; these seeds each left some lying without a mend.
TEST(LootBetweenWaves, WhatTheLastKillsThrowIsPickedUpBeforeTheNextWaveStarts) {
    for (const std::uint64_t seed : {5, 7, 9, 11}) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        Survivor game("Main Menu", seed);
        game.AllowErrors("Leveled up multiple times");
        const Lying lying;
        game.Choose("Play");
        ASSERT_TRUE(game.RunUntilScene("Meadow"));
        game.RunFor(1);
        bool wasActive = false;
        int starts = 0;
        ASSERT_TRUE(game.RunUntil(
            [&] {
                game.PlayUntil({}, 0.02f);
                const bool isActive = Survivor::Level().IsWaveActive();
                if (isActive && !std::exchange(wasActive, isActive)) {
                    ++starts;
                    EXPECT_EQ(lying.Count(), 0u) << "as wave " << Survivor::Level().CurrentWaveIndex() + 1 << " starts";
                }
                wasActive = isActive;
                return starts == 4;
            },
            400));
    }
}
