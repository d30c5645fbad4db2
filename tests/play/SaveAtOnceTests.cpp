// The moments that must not be lost send their frame's commit to the disk at once; the rest of play waits to be merged.
#include "economy/consumables/ConsumableMerchant.h"
#include "economy/rewards/ItemRewarder.h"
#include "economy/wheel/SpinningWheel.h"
#include "engine/storage/Store.h"
#include "engine/time/DateTime.h"
#include "play/Survivor.h"

using namespace PavroKit;
using Engine::Scenes;
using Testing::Game;
using Testing::Survivor;
using Testing::TapWhenReady;
using Commit = Testing::TestApp::Commit;

namespace {

bool WritesKeyFrom(const Commit& commit, std::string_view prefix) {
    return std::ranges::any_of(commit.keys, [prefix](const std::string& key) { return key.starts_with(prefix); });
}

/// Whether the first commit since the `since`th that writes or deletes a key beginning with `prefix` was sent at once;
/// or the last, when asked.
testing::AssertionResult WentAtOnce(const Game& game, std::size_t since, std::string_view prefix, bool last = false) {
    std::vector<Commit> commits(game.Commits().begin() + static_cast<std::ptrdiff_t>(since), game.Commits().end());
    if (last)
        std::ranges::reverse(commits);
    for (const Commit& commit : commits) {
        if (!WritesKeyFrom(commit, prefix))
            continue;
        if (commit.Now())
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "the commit of frame " << commit.frame << " that writes " << prefix << " waits to be merged";
    }
    return testing::AssertionFailure() << "no commit since then writes " << prefix;
}

int CountAtOnce(const Game& game, std::size_t since) {
    return static_cast<int>(std::ranges::count_if(std::span(game.Commits()).subspan(since), &Commit::Now));
}

/// One moment at home, with the clock standing still: what leads up to it, and the gesture that makes it.
struct HomeMoment {
    const char* name;
    std::function<void(Game&)> prepare;
    std::function<void(Game&)> act;
    /// A key that the moment's commit writes, as the first of those since the gesture began, or the last.
    std::string_view key;
    bool isLast = false;
};

void OpenWheel(Game& game) {
    TapWhenReady(game, "Open Wheel");
    game.RunFor(1);
}

}

TEST(SaveAtOnce, AtHomeAPurchaseASpinAndItsPrizeGoAtOnceWhileIdlingWaits) {
    const HomeMoment moments[] = {
        {"an upgrade bought",
         [](Game& game) {
             Consumables::ConsumableMerchant::GetConsumableByName("Coins")->Set(130);
             TapWhenReady(game, "Upgrades Tab");
             game.RunFor(0.5f);
             Testing::Tap(game, Scenes::FindObject("Highlight"));
         },
         [](Game& game) {
             TapWhenReady(game, "Offer/Buy");
             game.RunFor(0.5f);
         },
         "UPGRADE_PATH_"},
        // Drawn as the disc starts, long before it stops on the prize.
        {"a spin of the wheel", &OpenWheel,
         [](Game& game) {
             TapWhenReady(game, "Free Spin");
             game.RunFor(0.5f);
             EXPECT_TRUE(Scenes::Find<MetaGame::SpinningWheel>()->IsTurning());
         },
         "PAVRO_SPINNING_WHEEL_OWED_SLOT_"},
        {"the wheel's prize, paid as the disc stops", &OpenWheel,
         [](Game& game) {
             TapWhenReady(game, "Free Spin");
             EXPECT_TRUE(game.RunUntil(&Consumables::ItemRewarder::IsScreenVisible, 15));
         },
         "PAVRO_SPINNING_WHEEL_OWED_SLOT_", true},
        {"the energy that a level costs", [](Game&) {}, [](Game& game) { TapWhenReady(game, "Play"); },
         "Energy_FLOAT_SV_VALUE"},
    };
    for (const HomeMoment& moment : moments) {
        Game game{"Main Menu", 1, [] { Engine::WallClock::Set({2024, 2, 21, 12}); }};
        game.RunFor(1);
        moment.prepare(game);
        game.RunFor(1);

        // The home screen left to itself asks for nothing at once.
        std::size_t since = game.Commits().size();
        game.RunFor(3);
        EXPECT_EQ(CountAtOnce(game, since), 0) << moment.name;

        since = game.Commits().size();
        moment.act(game);
        EXPECT_TRUE(WentAtOnce(game, since, moment.key, moment.isLast)) << moment.name;
    }
}

TEST(SaveAtOnce, ARunsEndsOfWavesOffersTradesPauseAndEndGoAtOnceWhileTheBattleWaits) {
    Survivor game("Main Menu");
    game.AllowErrors("Leveled up multiple times");
    game.Choose("Play");
    game.AwaitLevel("Meadow");

    std::size_t since = game.Commits().size();
    TapWhenReady(game, "Open Pause");
    EXPECT_EQ(CountAtOnce(game, since), 1) << "the frame that pauses";
    game.Choose("Resume");

    // The wave's first and last frames in its stretch, in which a kill would have the wave played again.
    std::optional<int> stretchStart, stretchEnd;
    game.afterEachFrame = [&] {
        const int frame = Engine::Time::FrameCount();
        if (!stretchStart && Engine::Store::InStretch())
            stretchStart = frame;
        if (stretchStart && !stretchEnd && !Engine::Store::InStretch())
            stretchEnd = frame;
    };
    since = game.Commits().size();
    ASSERT_EQ(game.PlayUntil({"Shop"}), "Shop");
    ASSERT_TRUE(stretchStart && stretchEnd);
    EXPECT_TRUE(WentAtOnce(game, since, "WAVE_SURVIVOR_LEVEL_CURRENT_WAVE")) << "the end of the wave";
    EXPECT_TRUE(WentAtOnce(game, since, "All_SAVED_OFFER_PERKS")) << "the perk offer, as it is drawn";
    EXPECT_TRUE(WentAtOnce(game, since, "IN_RUN_SHOP_SHOWN_CARDS")) << "the shop's cards, as they are drawn";

    // The coins and scrap that the wave's kills leave are put back with the wave: they wait. So does all else in
    // the stretch but the offers that levelling up draws, which a relaunch does not put back.
    // What the relaunch would put back waits with the stretch, and is not written before the wave's end or a draw.
    int inStretch = 0, currencyInStretch = 0, atOnceInStretch = 0, withStretch = 0;
    for (const Commit& commit : std::span(game.Commits()).subspan(since)) {
        if (commit.frame <= *stretchStart || commit.frame >= *stretchEnd)
            continue;
        ++inStretch;
        const bool currency = WritesKeyFrom(commit, "Coins_") || WritesKeyFrom(commit, "Scrap_");
        currencyInStretch += currency;
        withStretch += commit.when == Engine::StoreBackend::When::WithStretch;
        if (commit.Now()) {
            ++atOnceInStretch;
            EXPECT_TRUE(WritesKeyFrom(commit, "All_SAVED_OFFER")) << "frame " << commit.frame;
        } else if (currency) {
            EXPECT_EQ(commit.when, Engine::StoreBackend::When::WithStretch) << "frame " << commit.frame;
        }
    }
    EXPECT_GT(currencyInStretch, 0);
    std::cout << "The wave's stretch: " << *stretchEnd - *stretchStart << " frames, " << inStretch << " commits, "
              << currencyInStretch << " with loot paid, " << atOnceInStretch << " at once, " << withStretch
              << " waiting with the stretch\n"
              << "From the run's start to its first shop: " << game.Commits().size() - since << " commits, "
              << CountAtOnce(game, since) << " at once\n";

    game.afterEachFrame = {};
    game.RunFor(4);
    since = game.Commits().size();
    ASSERT_TRUE(game.BuySomething());
    EXPECT_TRUE(WentAtOnce(game, since, "Scrap_FLOAT_SV_VALUE")) << "a purchase in the shop";
    game.Choose("Next Wave");

    since = game.Commits().size();
    TapWhenReady(game, "Open Pause");
    TapWhenReady(game, "Give Up");
    EXPECT_TRUE(WentAtOnce(game, since, "PROGRESS_MANAGER_OPENED_LEVEL_ID")) << "the end of the level";
}
