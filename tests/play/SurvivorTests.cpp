/*
 * Plays whole runs of the survivor game, by pointer and in places by keys, and checks the screens,
 * amounts and weapons that come of them. PlayUntil plays by itself and returns as soon as a named
 * screen shows, so the names that a test passes decide where it takes over. Tests that restart or
 * kill the game read its state beforehand and compare it afterwards. Changes to NextLaunch come
 * before the relaunch that they are meant for.
 */
#include "play/Survivor.h"

#include "ads/simulation/SimulatedMediation.h"
#include "combat/weapons/Weapon.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/text/Label.h"
#include "engine/ui/Rect.h"
#include "levels/perks/PerksHandler.h"

using namespace PavroKit;
using Roguelike::PerksHandler;
using Testing::Survivor;

namespace {

// The name completes a resource path: "Coins" loads "Consumables/Coins".
float Amount(const std::string& consumable) {
    return Engine::Resources::Load<ScriptableFloat>("Consumables/" + consumable)->Value();
}

// Counts the weapons below the player's object in the scene, so it needs a level with a player in
// it.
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
    // What was gathered in the intro's run does not carry over: no scrap, one weapon and no perks.
    EXPECT_EQ(Amount("Scrap"), 0);
    EXPECT_EQ(WeaponsCount(), 1u);
    EXPECT_TRUE(PerksHandler::AppliedPerks().empty());
}

TEST(Survivor, TheIntrosClearKeepsTheChallengesOpenAcrossAKillAndAClose) {
    Survivor game;
    game.AwaitLevel("Intro");
    ASSERT_EQ(game.PlayUntil({"Results"}), "Results");
    game.Choose("Go Home");
    ASSERT_TRUE(game.RunUntilScene("Main Menu"));
    // A function and not a value, so that each call loads the variable again and sees what the
    // relaunch made of it.
    const auto clears = [] { return Engine::Resources::Load<ScriptableFloat>("levels/Clears")->Value(); };
    EXPECT_EQ(clears(), 1);

    // The close follows the kill in the same game, so the count has to come through both.
    for (const bool kill : {true, false}) {
        const std::string name = kill ? "after a kill" : "after a close";
        game.NextLaunch().scene = {};
        if (kill)
            game.KillOnceWritten();
        else
            game.Restart();
        ASSERT_TRUE(game.RunUntilScene("Main Menu")) << name;
        // Leaves time for a late change after the launch, such as a clear counted twice, to show
        // in the amount.
        game.RunFor(5);
        EXPECT_EQ(clears(), 1) << name;
        Testing::TapWhenReady(game, "Challenges Tab");
        game.RunFor(0.5f);
        EXPECT_TRUE(game.Shows("Sheet")) << name;
        Survivor::Photograph(kill ? "intro-cleared-challenges-killed" : "intro-cleared-challenges-closed");
    }
}

TEST(Survivor, ADodgingPlayerWinsTheFirstLevelAcrossARestart) {
    // Cards can be locked from the second run on.
    Survivor game("Main Menu", 1, [] { Engine::Store::SetInt("PROGRESS_MANAGER_RUNS_COUNT", 1); });
    game.AllowErrors("Leveled up multiple times");
    game.Choose("Play");
    game.AwaitLevel("Meadow");
    ASSERT_EQ(game.PlayUntil({"Shop"}), "Shop");
    game.RunFor(4);
    game.BuySomething();
    // Locks one card at most: once a lock has taken, "Unlock" shows and the condition fails for
    // the cards that follow.
    for (const auto& card : Engine::Scenes::FindAll<Roguelike::InRunShopCard>())
        if (const auto lock = card->Owner()->FindDescendant("Lock");
            !Survivor::Shows("Unlock") && Testing::CanTap(lock))
            Testing::Tap(game, lock);
    game.Choose("Next Wave");
    ASSERT_EQ(game.PlayUntil({"Shop"}), "Shop");
    game.RunFor(4);
    EXPECT_TRUE(game.Shows("Unlock")) << "The locked card is offered again";
    while (game.BuySomething()) {
    }
    // Called before and after the restart, so both tuples are read in the same way from the state
    // of that moment.
    const auto run = [] { return std::tuple(Amount("Scrap"), WeaponsCount(), PerksHandler::AppliedPerks().size()); };
    const auto before = run();
    EXPECT_GT(WeaponsCount(), 1u);

    game.NextLaunch().scene = {};
    // Later shops draw anew, and with this their offers make a pair to merge.
    game.NextLaunch().seed = 4;
    game.Restart();
    game.AwaitLevel("Meadow");
    EXPECT_TRUE(game.Shows("Shop")) << "The relaunch returns to the shop";
    // The index starts at 0: waves 0 and 1 are over, and in the shop after them it already names
    // the third.
    EXPECT_EQ(Survivor::Level().CurrentWaveIndex(), 2);
    EXPECT_EQ(run(), before);

    // Shop is not among the names here, so PlayUntil does the shopping itself and counts its
    // merges in game.merges.
    ASSERT_EQ(game.PlayUntil({"Results"}), "Results");
    EXPECT_TRUE(game.Shows("Victory"));
    EXPECT_GT(game.merges, 0);
    GoHomeAndPlay(game, "Dunes");
}

TEST(Survivor, TheKeysThatWalkThePlayerStartTheLevelAsTheJoystickDoes) {
    Survivor game("Main Menu");
    game.Choose("Play");
    game.AwaitLevel("Meadow");
    // The relaunch reopens the level, which waits for the player again.
    game.NextLaunch().scene = {};
    for (const Engine::Key key : {Engine::Key::W, Engine::Key::LeftArrow}) {
        // Two seconds without input: the wave must still be waiting after them, or the key could
        // not be shown to have started it.
        game.RunFor(2);
        const std::string name = fmt::format("key {}", static_cast<int>(key));
        ASSERT_FALSE(Survivor::Level().IsWaveActive()) << name;
        EXPECT_EQ(Testing::TextOf("Wave Number"), "Drag to start");
        // Taken before the key goes down, to measure the walk from.
        const Vec3 start = SceneReferences::Player()->Owner()->Position();

        Engine::InputFeed::PressKey(key);
        game.RunFor(1);
        Engine::InputFeed::ReleaseKey(key);
        game.RunFor(1);
        EXPECT_TRUE(Survivor::Level().IsWaveActive()) << name;
        EXPECT_EQ(Testing::TextOf("Wave Number"), "Wave 1") << name;
        EXPECT_FALSE(Engine::Scenes::FindAll<AI3::Enemy>().empty()) << name;
        EXPECT_GT(Engine::Math::Length(SceneReferences::Player()->Owner()->Position() - start), 1) << name;

        // Gives the next key a level that waits again, since this wave has started.
        game.Restart();
        game.AwaitLevel("Meadow");
    }
}

TEST(Survivor, TheIntrosHintGoesWhenThePlayerWalksWithTheKeysAndStaysGone) {
    for (const Engine::Vec2Int& size : {Engine::Vec2Int(540, 960), {1000, 700}}) {
        for (const bool isKilled : {false, true}) {
            // A new game for each size and each way of ending, since a game that has seen the hint
            // once would not show it again.
            Survivor game({}, 1, [size] { Engine::Screen::SetSize(size.x, size.y); });
            game.AwaitLevel("Intro");
            ASSERT_TRUE(game.Shows("Guide/Hint")) << size.x;

            Engine::InputFeed::PressKey(Engine::Key::D);
            game.RunFor(1);
            Engine::InputFeed::ReleaseKey(Engine::Key::D);
            game.RunFor(1);
            ASSERT_TRUE(Survivor::Level().IsWaveActive()) << size.x;
            EXPECT_FALSE(game.Shows("Guide/Hint")) << size.x;
            game.Photograph(fmt::format("intro-walked-with-keys-{}x{}", size.x, size.y));

            // The relaunch into the wave cut short reopens the intro, and the hint has been seen.
            isKilled ? game.KillOnceWritten() : game.Restart();
            game.AwaitLevel("Intro");
            // The first check showed the hint going during play; this one shows that its having
            // been seen was saved.
            EXPECT_FALSE(game.Shows("Guide/Hint")) << size.x << (isKilled ? " after a kill" : " after a close");
        }
    }
}

TEST(Survivor, ThePausePanelKeepsNoRoomForPerksUntilThereAreSome) {
    Survivor game("Main Menu");
    game.Choose("Play");
    game.AwaitLevel("Meadow");
    ASSERT_TRUE(PerksHandler::AppliedPerks().empty());
    game.Choose("Open Pause");
    for (const Engine::Vec2Int& size : {Engine::Vec2Int(540, 960), {1000, 700}}) {
        // The size changes while the popup is open, so the panel has to lay itself out again.
        Engine::Screen::SetSize(size.x, size.y);
        game.RunFor(1);
        game.Photograph(fmt::format("pause-without-perks-{}", size.x));
        // In the window's own units, from its top edge to the stats, and between the stats and the button below.
        const auto top = [](std::string_view path) {
            // Corner 1 is at the top left and corner 0, used below, at the bottom left.
            return Engine::Scenes::FindObject(path)->GetComponent<Engine::Rect>()->WorldCorners()[1].y;
        };
        const auto bottom = [](std::string_view path) {
            return Engine::Scenes::FindObject(path)->GetComponent<Engine::Rect>()->WorldCorners()[0].y;
        };
        // Dividing by the scale makes one limit fit both sizes: a gap of 300 at a scale of 1.5 is
        // 200 of the window's units.
        const float scale = Engine::Scenes::FindObject("Pause Popup/Window")->WorldScale().y;
        const float aboveStats = (top("Pause Popup/Window") - top("Pause Popup/Window/Stats")) / scale;
        const float belowStats = (bottom("Pause Popup/Window/Stats") - top("Pause Popup/Window/Resume")) / scale;
        EXPECT_LT(aboveStats, 200) << size.x;
        // Heights grow upwards, so a positive gap means that the stats end above the button and do
        // not overlap it.
        EXPECT_GT(belowStats, 0) << size.x;
    }
}

TEST(Survivor, ARestartDuringAnOfferKeepsTheRun) {
    Survivor game;
    game.AwaitLevel("Intro");
    // Named here, the offer is left open; otherwise PlayUntil would take the first perk and play
    // on.
    ASSERT_EQ(game.PlayUntil({"Perk Offer"}), "Perk Offer");
    const auto run = [] {
        return std::tuple(Survivor::Level().CurrentWaveIndex(), Amount("Scrap"), Amount("Coins"), WeaponsCount());
    };
    const auto before = run();

    game.Restart();
    game.AwaitLevel("Intro");
    EXPECT_EQ(run(), before);
    // PlayUntil answers any offer that is still open, so this also shows that the restored run can
    // be finished.
    EXPECT_EQ(game.PlayUntil({"Victory"}), "Victory");
}

TEST(Survivor, ABossInTheArenaLeavesCoinsThatCountUpInTheBar) {
    Survivor game("Arena");
    // Takes the other enemies away, so that the coins come from the king alone.
    Engine::Destroy(Engine::Scenes::FindObject("Enemies"));
    const auto king =
        Engine::Clone(Engine::Resources::Load<Healthies::Healthy>("enemies/King"), Vec3(0, 0, -2), Quat());
    game.Step(2);
    // A blow of exactly the health that is left, so one hit is enough.
    king->TakeDamage({king->CurrentHealth(), nullptr, false});
    game.RunFor(0.7f);
    game.Photograph("arena-coins");
    // Lets the coins arrive and the label finish counting, since its text is compared with the
    // final amount.
    game.RunFor(4);
    EXPECT_GE(Amount("Coins"), 20);
    EXPECT_EQ(Engine::Scenes::FindObject("Purse/Coins/Amount")->GetComponent<Engine::Label>()->Text(),
              fmt::format("{}", Amount("Coins")));
}

TEST(Survivor, APlayerWhoStandsStillIsRevivedOnceAndThenLoses) {
    Survivor game("Main Menu");
    // Steer still presses the pointer but gives it a tilt of 0, so the stick points nowhere.
    game.standsStill = true;
    game.Choose("Play");
    game.AwaitLevel("Meadow");
    // Naming the popup makes PlayUntil stop at it; unnamed, it would be declined.
    ASSERT_EQ(game.PlayUntil({"Revive Popup", "Results"}), "Revive Popup");
    game.Choose("Accept");
    ASSERT_TRUE(game.RunUntil([] { return !SceneReferences::PlayerHealthy()->IsDead(); }));
    game.RunFor(1);

    // The popup is named again so that a second offer would end the wait and fail the test.
    ASSERT_EQ(game.PlayUntil({"Revive Popup", "Results"}), "Results");
    EXPECT_TRUE(game.Shows("Defeat"));
    EXPECT_TRUE(game.RunUntil([] { return Ads::SimulatedMediation::Current().IsShowingBanner(); }));
    GoHomeAndPlay(game, "Meadow");
    // The banner belongs to the results, and must be gone once a level is being played.
    EXPECT_FALSE(Ads::SimulatedMediation::Current().IsShowingBanner());
}

TEST(Survivor, TheScreensOfARunCanBeWorkedAtEverySize) {
    // A tall, a squarer and a wide screen, each with a game of its own from the main menu on.
    for (const Engine::Vec2Int& size : {Engine::Vec2Int(1080, 2400), {768, 1024}, {1280, 720}}) {
        Survivor game("Main Menu", 1, [size] { Engine::Screen::SetSize(size.x, size.y); });
        const auto look = [&](std::string_view screen) {
            game.RunFor(2);
            game.Photograph(fmt::format("run-{}-{}", size.x, screen));
        };
        look("home");
        game.Choose("Play");
        game.AwaitLevel("Meadow");
        // Results is named too, so a run lost early fails here at once, with its size, and does
        // not play on to the time limit.
        ASSERT_EQ(game.PlayUntil({"Perk Offer", "Results"}), "Perk Offer") << size.x;
        look("perks");
        ASSERT_EQ(game.PlayUntil({"Shop", "Results"}), "Shop") << size.x;
        look("shop");
        game.Choose("Next Wave");
        game.RunFor(1);
        game.Choose("Open Pause");
        look("pause");
        game.Choose("Give Up");
        look("results");
        // Giving up has a title of its own, apart from those of a win and a loss.
        EXPECT_TRUE(game.Shows("Retreat"));
        game.Choose("Go Home");
        EXPECT_TRUE(game.RunUntilScene("Main Menu"));
    }
}

}
