// A quit, by closing the window or by a kill, at the awkward moments of a run: it neither pays nor costs.
#include "combat/health/modules/DamageModules.h"
#include "combat/weapons/Weapon.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/input/Input.h"
#include "levels/perks/PerksHandler.h"
#include "levels/progress/ProgressManager.h"
#include "play/OnDisk.h"

using namespace PavroKit;
using Testing::OnDisk;
using Testing::Survivor;

namespace {

float Amount(const std::string& variable) {
    return Engine::Resources::Load<ScriptableFloat>(variable)->Value();
}

/// All that a wave can give the player.
auto Holdings() {
    return std::tuple(Amount("Consumables/Coins"), Amount("Consumables/Scrap"), Amount("levels/Experience"),
                      Amount("levels/Rank"), Roguelike::PerksHandler::AppliedPerks().size(),
                      SceneReferences::Player()->Owner()->GetComponentsInChildren<Weaponry::Weapon>().size());
}

bool InWave(int index) {
    return Survivor::Level().IsWaveActive() && Survivor::Level().CurrentWaveIndex() == index;
}

/// Plays on while the wave lasts; gives false if it ends first.
bool PlayInWave(Survivor& game, int index, float seconds) {
    game.PlayUntil({}, seconds);
    return InWave(index);
}

/// Plays from the start of a level to the start of that wave, and gives what the player held as it began.
decltype(Holdings()) PlayToWave(Survivor& game, int index) {
    decltype(Holdings()) atStart;
    const auto listener = Survivor::Level().OnWaveStart().Add([&](int started) {
        if (started == index)
            atStart = Holdings();
    });
    EXPECT_TRUE(game.RunUntil(
        [&] {
            game.PlayUntil({}, 0.2f);
            return InWave(index);
        },
        400));
    Survivor::Level().OnWaveStart().Remove(listener);
    return atStart;
}

/// Whether the player stays where they are when the pointer drags and the W key is held.
bool Held(Survivor& game) {
    if (Engine::Input::IsPointerHeld())
        Testing::Release(game);
    const auto player = SceneReferences::Player()->Owner();
    const Vec3 before = player->Position();
    Testing::Drag(game, Engine::Screen::Size() * 0.5f, Engine::Screen::Size() * Vec2(0.8f, 0.5f), 20);
    Engine::InputFeed::PressKey(Engine::Key::W);
    game.Step(20);
    Engine::InputFeed::ReleaseKey(Engine::Key::W);
    return Engine::Math::Length(player->Position() - before) < 0.01f;
}

/// Whether hits do the player no harm.
bool Immune() {
    const auto healthy = SceneReferences::PlayerHealthy();
    const float health = healthy->CurrentHealth();
    // A few, as one may be dodged.
    for (int hit = 0; hit < 5; ++hit)
        healthy->TakeDamage({5, nullptr, false});
    return healthy->CurrentHealth() == health;
}

class Relaunch : public testing::TestWithParam<Engine::Vec2Int> {
protected:
    void Photograph(std::string_view name) const {
        Survivor::Photograph(fmt::format("relaunch-{}-{}x{}", name, GetParam().x, GetParam().y));
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Relaunch, testing::Values(Engine::Vec2Int(540, 960), Engine::Vec2Int(1000, 700)),
                         [](const auto& screen) { return fmt::format("{}x{}", screen.param.x, screen.param.y); });

TEST_P(Relaunch, AWaveCutShortIsPlayedAgainWithWhatThePlayerHeldAtItsStart) {
    const OnDisk disk(GetParam());
    decltype(Holdings()) atStart;
    {
        const auto game = disk.Launch("Main Menu");
        game->Choose("Play");
        game->AwaitLevel("Meadow");
        // Through the first wave and the steps after it, to the second.
        atStart = PlayToWave(*game, 1);
        // Closed 12 seconds in, or sooner, as a rank's offer shows.
        game->PlayUntil({"Perk Offer"}, 12);
        ASSERT_TRUE(InWave(1));
        ASSERT_NE(Holdings(), atStart) << "a wave gives something";
    }

    const auto comesBack = [&](std::string_view how) {
        auto game = disk.Launch();
        game->AwaitLevel("Meadow");
        EXPECT_EQ(Survivor::Level().CurrentWaveIndex(), 1) << how;
        EXPECT_FALSE(Survivor::Level().IsWaveActive()) << how;
        EXPECT_EQ(Testing::TextOf("HUD/Wave Number"), "Drag to start") << how;
        EXPECT_EQ(Holdings(), atStart) << how;
        Photograph(how == "after a kill" ? "mid-wave-killed" : "mid-wave");
        return game;
    };
    comesBack("after a close");

    // Once more, killed this time, 12 seconds in.
    ASSERT_TRUE(disk.KillAfter([](Survivor& game) {
        game.AwaitLevel("Meadow");
        return PlayInWave(game, 1, 12);
    }));
    const auto game = comesBack("after a kill");

    // The wave then pays once, as it is played through.
    ASSERT_EQ(game->PlayUntil({"Shop"}), "Shop");
    EXPECT_EQ(Survivor::Level().CurrentWaveIndex(), 2);
    EXPECT_GT(Amount("Consumables/Scrap"), std::get<1>(atStart));
}

TEST_P(Relaunch, AQuitAtTheReviveOfferDeclinesItAndTheLevelEndsOnce) {
    const OnDisk disk(GetParam());
    const auto dieInALevel = [](Survivor& game) {
        game.standsStill = true;
        game.Choose("Play");
        game.AwaitLevel("Meadow");
        return game.PlayUntil({"Revive Popup", "Results"}) == "Revive Popup";
    };
    // What the run gave is kept, and the ending pays nothing more.
    const auto endsAsDeclined = [&](std::string_view how, std::optional<float> coinsAtDeath) {
        const auto game = disk.Launch();
        const float coins = Amount("Consumables/Coins");
        EXPECT_EQ(coins, coinsAtDeath.value_or(coins)) << how;
        EXPECT_TRUE(game->RunUntilShown("Results", 20)) << how;
        game->RunFor(2);
        Photograph("at-revive");
        EXPECT_TRUE(game->Shows("Defeat")) << how;
        EXPECT_TRUE(SceneReferences::PlayerHealthy()->IsDead()) << how;
        EXPECT_EQ(Testing::TextOf("HUD/Wave Number"), "Wave 1") << how;
        EXPECT_FALSE(game->Shows("Revive Popup")) << how;
        EXPECT_EQ(Amount("Consumables/Coins"), coins) << how;
        EXPECT_FALSE(ProgressManager::IsInLevel()) << how;
    };

    float coinsAtDeath = 0;
    {
        const auto game = disk.Launch("Main Menu");
        ASSERT_TRUE(dieInALevel(*game));
        coinsAtDeath = Amount("Consumables/Coins");
    }
    endsAsDeclined("after a close", coinsAtDeath);

    ASSERT_TRUE(disk.KillAfter(dieInALevel, "Main Menu"));
    endsAsDeclined("after a kill", std::nullopt);
}

TEST_P(Relaunch, AQuitAfterTheLastReviveIsSpentDoesNotUndoTheDeath) {
    const OnDisk disk(GetParam());
    // Killed, or closed, in the moment between the second death and the ending, in which no offer shows.
    const auto dieTwice = [](Survivor& game) {
        game.standsStill = true;
        game.Choose("Play");
        game.AwaitLevel("Meadow");
        if (game.PlayUntil({"Revive Popup", "Results"}) != "Revive Popup")
            return false;
        game.Choose("Accept");
        if (!game.RunUntil([] { return !Survivor::Shows("Revive Popup"); }))
            return false;
        return game.RunUntil(
            [&] {
                game.PlayUntil({}, 0.1f);
                return SceneReferences::PlayerHealthy()->IsDead();
            },
            100);
    };
    const auto endsAsDeclined = [&](std::string_view how) {
        const auto game = disk.Launch();
        EXPECT_TRUE(game->RunUntilShown("Results", 20)) << how;
        EXPECT_TRUE(game->Shows("Defeat")) << how;
        EXPECT_FALSE(ProgressManager::IsInLevel()) << how;
    };

    {
        const auto game = disk.Launch("Main Menu");
        ASSERT_TRUE(dieTwice(*game));
        ASSERT_FALSE(Survivor::Shows("Results"));
    }
    endsAsDeclined("after a close");

    ASSERT_TRUE(disk.KillAfter(dieTwice, "Main Menu"));
    endsAsDeclined("after a kill");
}

TEST_P(Relaunch, AfterARevivePartOfTheWayThroughAWaveARelaunchComesBackToTheRevive) {
    const OnDisk disk(GetParam());
    float leftAtRevive = 0;
    decltype(Holdings()) atRevive;
    {
        const auto game = disk.Launch("Main Menu");
        game->Choose("Play");
        game->AwaitLevel("Meadow");
        PlayToWave(*game, 1);
        game->standsStill = true;
        ASSERT_EQ(game->PlayUntil({"Revive Popup", "Results"}), "Revive Popup");
        game->Choose("Accept");
        ASSERT_TRUE(game->RunUntil([] { return !SceneReferences::PlayerHealthy()->IsDead(); }));
        atRevive = Holdings();
        game->Step();
        leftAtRevive = Survivor::Level().CurrentWaveRemainingTime();
        ASSERT_TRUE(game->RunUntil([] { return !Survivor::Shows("Revive Popup"); }));
        game->standsStill = false;
        ASSERT_TRUE(game->RunUntil(
            [&] {
                game->PlayUntil({}, 0.2f);
                return Holdings() != atRevive;
            },
            10));
        ASSERT_TRUE(Survivor::Level().IsWaveActive());
    }

    const auto game = disk.Launch();
    game->AwaitLevel("Meadow");
    EXPECT_EQ(Holdings(), atRevive);
    game->PlayUntil({}, 0.5f);
    ASSERT_TRUE(Survivor::Level().IsWaveActive());
    Photograph("after-revive");
    EXPECT_NEAR(Survivor::Level().CurrentWaveRemainingTime(), leftAtRevive - 0.5f, 0.5f);

    // The revive was spent: the next death ends the level.
    game->standsStill = true;
    ASSERT_EQ(game->PlayUntil({"Revive Popup", "Results"}), "Results");
    EXPECT_TRUE(game->Shows("Defeat"));
}

TEST_P(Relaunch, TheStepsBetweenWavesComeBackWithThePlayerStillHeldAndImmune) {
    const OnDisk disk(GetParam());
    // Killed in the wait after the loot flies in, and then closed in the shop.
    ASSERT_TRUE(disk.KillAfter(
        [](Survivor& game) {
            game.Choose("Play");
            game.AwaitLevel("Meadow");
            const bool waveEnded = game.RunUntil(
                [&] {
                    game.PlayUntil({}, 0.1f);
                    return !Survivor::Level().IsWaveActive() && Survivor::Level().CurrentWaveIndex() == 1;
                },
                200);
            game.RunFor(0.2f);
            return waveEnded;
        },
        "Main Menu"));
    {
        const auto game = disk.Launch();
        ASSERT_TRUE(game->RunUntilScene("Meadow"));
        game->RunFor(0.2f);
        // The offer of a level-up that the loot brought comes first, with the game frozen.
        if (Survivor::Shows("Perk Offer"))
            game->Choose("Choice 1/Card");
        Photograph("between-waves");
        EXPECT_EQ(Testing::TextOf("HUD/Wave Number"), "Wave 1") << "no press starts a wave yet";
        EXPECT_TRUE(Held(*game)) << "in the wait";
        ASSERT_EQ(game->PlayUntil({"Shop"}), "Shop");
    }

    const auto game = disk.Launch();
    ASSERT_TRUE(game->RunUntilScene("Meadow"));
    ASSERT_TRUE(game->RunUntilShown("Shop"));
    EXPECT_TRUE(Immune()) << "in the shop";

    // And free again for the next wave, which the chain's last steps see to.
    game->RunFor(4);
    game->Choose("Next Wave");
    // A relaunched level waits for the first press.
    EXPECT_EQ(Testing::TextOf("HUD/Wave Number"), "Drag to start");
    game->PlayUntil({}, 1);
    ASSERT_TRUE(InWave(1));
    EXPECT_FALSE(Held(*game));
    EXPECT_FALSE(Immune());
}

TEST_P(Relaunch, AQuitInTheStepsAfterTheLastWavePlaysItAgainFromItsStart) {
    const OnDisk disk(GetParam());
    // The first launch leads to the intro, whose second wave is its last.
    const auto playToItsEnd = [](Survivor& game) {
        bool begun = false;
        const bool ended = game.RunUntil(
            [&] {
                game.PlayUntil({}, 0.1f);
                begun = begun || InWave(1);
                return begun && !Survivor::Level().IsWaveActive();
            },
            200);
        // In the wait after the loot flies in.
        game.RunFor(0.3f);
        return ended && ProgressManager::IsInLevel();
    };
    decltype(Holdings()) atStart;
    {
        const auto game = disk.Launch();
        game->AwaitLevel("Intro");
        atStart = PlayToWave(*game, 1);
        ASSERT_TRUE(playToItsEnd(*game));
        ASSERT_NE(Holdings(), atStart) << "a wave gives something";
    }

    const auto comesBack = [&](std::string_view how) {
        auto game = disk.Launch();
        game->AwaitLevel("Intro");
        EXPECT_TRUE(ProgressManager::IsInLevel()) << how;
        EXPECT_EQ(Survivor::Level().CurrentWaveIndex(), 1) << how;
        EXPECT_FALSE(Survivor::Level().IsWaveActive()) << how;
        EXPECT_EQ(Holdings(), atStart) << how;
        return game;
    };
    comesBack("after a close");

    ASSERT_TRUE(disk.KillAfter([&](Survivor& game) {
        game.AwaitLevel("Intro");
        return playToItsEnd(game);
    }));
    const auto game = comesBack("after a kill");
    Photograph("last-wave-killed");

    // Played through, it is won, and pays once.
    ASSERT_EQ(game->PlayUntil({"Results"}), "Results");
    EXPECT_TRUE(game->Shows("Victory"));
    EXPECT_EQ(Testing::TextOf("HUD/Wave Number"), "Wave 2");
    game->RunFor(1);
    Photograph("last-wave-won");
}

}

namespace {

/// A relaunch on that save resumes the level with its run counted once, and with the level's fresh opening raised once
/// in all, counting the `before` that the game quit there had raised.
void ResumesTheRunCountedOnce(const OnDisk& disk, int before, const std::string& how) {
    int freshOpens = before;
    const auto game = disk.Launch();
    ProgressManager::OnLevelFreshOpen().Add([&](const Ref<GameLevel>&, int) { ++freshOpens; });
    ASSERT_TRUE(game->RunUntilScene("Meadow")) << how;
    game->RunFor(0.5f);
    EXPECT_EQ(ProgressManager::RunsCount(), 1) << how;
    EXPECT_EQ(Engine::Store::GetInt("PROGRESS_MANAGER_RUNS_COUNT"), 1) << how;
    EXPECT_EQ(ProgressManager::OpenedLevelVisitNumber(), 1) << how;
    EXPECT_EQ(freshOpens, 1) << how;
}

}

TEST(RelaunchAsTheLevelLoads, AQuitAtAnyFrameAfterPlayCountsTheRunOnce) {
    // At every frame from the one that saves the level as opened to the one that raises its fresh opening: the save
    // that a kill there would leave.
    struct Killed {
        std::unique_ptr<OnDisk> save;
        int freshOpens = 0;
    };
    std::vector<Killed> killed;
    {
        const OnDisk disk;
        int freshOpens = 0;
        const auto game = disk.Launch("Main Menu");
        ProgressManager::OnLevelFreshOpen().Add([&](const Ref<GameLevel>&, int) { ++freshOpens; });
        ASSERT_EQ(ProgressManager::RunsCount(), 0);
        game->afterEachFrame = [&] {
            if (ProgressManager::IsInLevel() && (killed.empty() || killed.back().freshOpens == 0))
                killed.push_back({disk.AsKilledNow(), freshOpens});
        };
        Testing::TapWhenReady(*game, "Play");
        ASSERT_TRUE(game->RunUntil([&] { return freshOpens == 1; }));
        game->afterEachFrame = {};
        EXPECT_EQ(ProgressManager::RunsCount(), 1);
    }
    ASSERT_GT(killed.size(), 10u) << "the scene takes a while to load";
    for (std::size_t frame = 0; frame < killed.size(); ++frame)
        ResumesTheRunCountedOnce(*killed[frame].save, killed[frame].freshOpens,
                                 fmt::format("killed {} frames after the level was saved as opened", frame));

    // The game itself killed, and closed, in the frame of the tap.
    const OnDisk killedThere;
    ASSERT_TRUE(killedThere.KillAfter(
        [](Survivor& game) {
            Testing::TapWhenReady(game, "Play");
            return ProgressManager::IsInLevel();
        },
        "Main Menu"));
    ResumesTheRunCountedOnce(killedThere, 0, "after a kill");

    const OnDisk closedThere;
    {
        const auto game = closedThere.Launch("Main Menu");
        Testing::TapWhenReady(*game, "Play");
        ASSERT_TRUE(ProgressManager::IsInLevel());
        ASSERT_NE(Engine::Scenes::Active().name, "Meadow");
    }
    ResumesTheRunCountedOnce(closedThere, 0, "after a close");
}
