/*
 * Plays the home screen by tapping what it shows: energy, shortages, upgrades, the prize wheel and
 * the daily challenges. The tests share a fixture that opens the main menu under a clock set by
 * hand, so a test moves that clock and relaunches to see what time does to the save. Taps find
 * objects by path, and waits run the game until something shows or a time limit passes. Results
 * are read back from purses, labels and challenge states, often after a relaunch, which shows that
 * they were saved.
 */
#include "combat/actors/SceneReferences.h"
#include "combat/health/Healthy.h"
#include "economy/consumables/ConsumableMerchant.h"
#include "economy/daily/DailyChallenges.h"
#include "economy/rewards/ItemRewarder.h"
#include "economy/upgrades/LinearUpgrades.h"
#include "economy/wheel/SpinningWheel.h"
#include "engine/storage/Store.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "levels/progress/GameLevel.h"
#include "levels/waves/WaveSurvivorLevelManager.h"
#include "play/Game.h"

using namespace PavroKit;
using Consumables::ConsumableMerchant;
using Engine::DateTime;
using Engine::Scenes;
using MetaGame::ChallengeState;
using MetaGame::DailyChallenges;
using Testing::Game;
using Testing::TapWhenReady;

namespace {

class Home : public testing::Test {
protected:
    Home() { game.RunFor(1); }

    static Ref<Consumables::Consumable> Purse(std::string_view name) {
        return ConsumableMerchant::GetConsumableByName(name);
    }

    // Reads a label found through the object's children, so the path can name a whole button, such
    // as Play Challenge, and need not spell out the label inside it.
    static std::string Text(std::string_view path) {
        return Scenes::FindObject(path)->GetComponentInChildren<Engine::Label>()->Text();
    }

    // Plays the same second that the constructor does, so that a test finds the menu as settled
    // after a relaunch as at its start.
    void Restart() {
        game.Restart();
        game.RunFor(1);
    }

    /// As after the first cleared level.
    void UnlockChallenges() {
        // The clear has to be set before the relaunch: the announcement awaited below is what the
        // next launch makes of it.
        Engine::Resources::Load<GameLevel>("levels/Meadow")->SetClearsCount(1);
        game.Restart();
        ASSERT_TRUE(game.RunUntilShown("Announcement"));
        game.RunFor(1);
        Game::Photograph("home-announcement");
        game.RunFor(4);
    }

    // Takes the Give Up button as the sign that a challenge runs, as it serves for either
    // challenge scene.
    [[nodiscard]] bool ReachesChallenge() { return game.RunUntilShown("Give Up"); }

    /// Waits for the player, who stands still, to lose, and takes the way back from the screen that says so.
    [[nodiscard]] bool LosesChallenge() {
        if (!game.RunUntilShown("Challenge Lost/Window/Back to Calendar", 60))
            return false;
        TapWhenReady(game, "Back to Calendar");
        return game.RunUntilShown("Sheet");
    }

    /// Keeps the player alive until the calendar is back, which wins either scene.
    [[nodiscard]] bool OutlastsChallenge() {
        // The condition does the healing: RunUntil asks it again and again as the game runs, and
        // each time it heals 100 before it looks for the calendar. The player is tested first
        // because the home screen, where the wait ends, need not have one.
        const auto healUntilHome = [] {
            if (const auto& player = SceneReferences::PlayerHealthy())
                player->Heal(100);
            return Game::Shows("Sheet");
        };
        return game.RunUntil(healUntilHome, 120);
    }

    // Must stay declared before the game. Members are built in this order, and the callback handed
    // to the game reads this value; tests change it and then relaunch to move the clock.
    DateTime now{2024, 2, 21, 12};
    Game game{"Main Menu", 1, [this] { Engine::WallClock::Set(now); }};
};

}

// Ends the wait on a half minute, so that the timer stands in the middle of its 05 minute and a
// second of play does not tip it over. Setting the clock back three days must then neither take
// energy away nor add to it.
TEST_F(Home, EnergyRefillsWhileTheGameIsClosedAndOutlastsAClockGoingBack) {
    Game::Photograph("home-battle");
    now = now.AddMinutes(34.5);
    Restart();
    EXPECT_EQ(Purse("Energy")->Value(), 8);
    EXPECT_TRUE(Text("Energy Bar/Timer").starts_with("05:"));

    now = now.AddDays(-3);
    Restart();
    EXPECT_EQ(Purse("Energy")->Value(), 8);
}

TEST_F(Home, AShortageNamesWhatIsMissing) {
    // Asks for gems that the purse cannot cover, which brings up the popup; its text must end with
    // the name of the purse that fell short.
    ConsumableMerchant::Consume(Purse("Gems"), 5, nullptr, true);
    game.RunFor(0.5f);
    Game::Photograph("home-shortage");
    EXPECT_TRUE(Text("Missing").ends_with("Gems"));
    TapWhenReady(game, "Shortage Popup/Window/Close");
    // Waits for the popup to go, as it may still show for some frames after the tap.
    EXPECT_TRUE(game.RunUntil([] { return !Game::Shows("Shortage Popup"); }));
}

// The first steps cost 50, 75 and 100 coins. Of 130 coins, two purchases take 125 and leave 5, so
// the third of the three attempts must change nothing. The first step gives +10 health, which
// makes the 110 read at the end; the second gives damage.
TEST_F(Home, ABoughtUpgradeStrengthensThePlayerAfterARestart) {
    Purse("Coins")->Set(130);
    TapWhenReady(game, "Upgrades Tab");
    game.RunFor(0.5f);
    Game::Photograph("home-upgrades");
    Testing::Tap(game, Scenes::FindObject("Highlight"));
    for (int attempt = 0; attempt < 3; ++attempt) {
        TapWhenReady(game, "Offer/Buy");
        game.RunFor(1.2f);
    }
    Game::Photograph("home-upgrades-bought");
    EXPECT_EQ(Purse("Coins")->Value(), 5);

    // Sends the next launch straight into a level, to check that the saved upgrades are applied
    // there as well.
    game.NextLaunch().scene = "Arena";
    Restart();
    EXPECT_EQ(Purse("Coins")->Value(), 5);
    EXPECT_EQ(RPG::LinearUpgrades::MainUpgradePath()->AppliedUpgradesCount(), 2);
    EXPECT_EQ(Engine::Resources::Load<ScriptableFloat>("player/Health")->Value(), 110);
}

// Every step of the shipped upgrade path, as its formulas make it and the track shows it: each amount with the
// precision that its format asks for, whatever the float arithmetic gave (a multiplier of 1.02 is "+2%"), and its
// price.
TEST_F(Home, TheUpgradeTrackShowsEveryStepsAmountAndPriceAsTheyRead) {
    // The path repeats these five kinds in turn, and only health grows with each round: 9 + 1 = 10
    // in the first round, 9 + 12 = 21 in the twelfth and last.
    const std::array<std::function<std::string(int recurrence)>, 5> amounts{
        [](int recurrence) { return fmt::format("+{} Health", 9 + recurrence); },
        [](int) { return std::string("+1 Damage"); },
        [](int) { return std::string("+4% Attack Speed"); },
        [](int) { return std::string("+2% Move Speed"); },
        [](int) { return std::string("+2% Crit Chance"); },
    };
    // The description less the size of its number and the highlighter's colour around it.
    const auto read = [](std::string text) {
        // The fixed tags go first. A colour tag holds a value that varies, so it is cut up to its
        // closing bracket, and only at the start of the text, where a size tag before it would
        // hide it.
        for (const std::string_view tag : {"<size=150%>", "</size>", "</color>"})
            for (std::size_t at; (at = text.find(tag)) != std::string::npos;)
                text.erase(at, tag.size());
        while (text.starts_with("<color="))
            text.erase(0, text.find('>') + 1);
        return text;
    };
    const auto& path = *RPG::LinearUpgrades::MainUpgradePath();
    ASSERT_EQ(path.Upgrades().size(), 60u);
    for (int step = 0; step < 60; ++step) {
        // Step 7, for example, is 7 % 5 = 2, attack speed, in round 7 / 5 + 1 = 2, and costs 25 *
        // 9 = 225.
        EXPECT_EQ(read(path.Upgrades()[step]->Description()), amounts[step % 5](step / 5 + 1)) << "step " << step;
        EXPECT_EQ(Engine::Format::Float(path.GetUpgradeCost(step)), std::to_string(25 * (step + 2))) << "step " << step;
    }

    // The fourth step on the track, where the player met it.
    Purse("Coins")->Set(50 + 75 + 100);
    TapWhenReady(game, "Upgrades Tab");
    game.RunFor(0.5f);
    Testing::Tap(game, Scenes::FindObject("Highlight"));
    // The coins cover exactly the first three steps, so the offer then moves on to the step with
    // index 3, move speed.
    for (int bought = 0; bought < 3; ++bought) {
        TapWhenReady(game, "Offer/Buy");
        game.RunFor(1.2f);
    }
    ASSERT_EQ(path.AppliedUpgradesCount(), 3);
    for (const Engine::Vec2Int& size : {Engine::Vec2Int(540, 960), {1000, 700}}) {
        Engine::Screen::SetSize(size.x, size.y);
        game.RunFor(1);
        Game::Photograph(fmt::format("home-upgrades-move-speed-{}", size.x));
        EXPECT_EQ(read(Text("Offer/Description")), "+2% Move Speed");
        EXPECT_EQ(read(Text("Offer/Title")), "Move Speed");
    }
}

TEST_F(Home, TheWheelPaysForFreeAndThenForAVideo) {
    // Adds up the three purses, since a prize may land in any of them; a spin counts as paid when
    // the sum has grown.
    const auto wealth = [] { return Purse("Coins")->Value() + Purse("Gems")->Value() + Purse("Energy")->Value(); };
    TapWhenReady(game, "Open Wheel");
    game.RunFor(1);
    Game::Photograph("home-wheel");
    // The order matters: the video button is tapped only once the three free spins are used up.
    for (const char* button : {"Free Spin", "Free Spin", "Free Spin", "Video Spin"}) {
        const float before = wealth();
        TapWhenReady(game, button);
        ASSERT_TRUE(game.RunUntil(&Consumables::ItemRewarder::IsScreenVisible, 15));
        game.RunFor(1);
        Game::Photograph("home-rewards");
        TapWhenReady(game, "Claim");
        EXPECT_GT(wealth(), before);
    }
    TapWhenReady(game, "Close Wheel");
    EXPECT_EQ(Time::Scale(), 1);

    const float won = wealth();
    Restart();
    TapWhenReady(game, "Open Wheel");
    // The clock has not moved, so the relaunch must keep the prizes and must not hand out the
    // day's free spins again.
    EXPECT_EQ(wealth(), won);
    EXPECT_FALSE(Game::Shows("Free Spin"));
}

TEST_F(Home, TheWheelsAmountsReadUprightWhileItIdlesTurnsAndStops) {
    // How far the most tilted amount on the disc leans from upright, in degrees either way.
    const auto mostTilted = [] {
        float most = 0;
        for (const auto& slot : Scenes::FindAll<MetaGame::SpinningWheelSlot>()) {
            const Vec3 up = slot->Owner()->FindChild("Amount")->Up();
            // The angle between the amount's up direction and the screen's: an up of (0, 1) gives
            // 0 degrees, (1, 0) gives 90 and (0, -1) gives 180. The absolute value treats a lean
            // to either side alike.
            most = std::max(most, std::abs(Engine::Math::ToDegrees(std::atan2(up.x, up.y))));
        }
        return most;
    };
    float most = 0;
    // Wraps a condition so that each time it is asked, the worst tilt so far is updated too. The
    // inner lambda copies the condition, because it outlives this call's parameter; the tilt
    // itself is shared by reference.
    const auto watch = [&](const std::function<bool()>& until) {
        return [&, until] {
            most = std::max(most, mostTilted());
            return until();
        };
    };
    const auto photograph = [&](std::string_view moment) {
        for (const Engine::Vec2Int& size : {Engine::Vec2Int(540, 960), {1000, 700}}) {
            Engine::Screen::SetSize(size.x, size.y);
            game.RunFor(0.5f);
            Game::Photograph(fmt::format("wheel-{}-{}", moment, size.x));
        }
    };

    TapWhenReady(game, "Open Wheel");
    // A condition that is never met makes this a plain three-second run that still samples the
    // tilt, so false is the expected result.
    EXPECT_FALSE(game.RunUntil(watch([] { return false; }), 3));
    // Without slots the worst tilt would stay 0 and the last check would pass on nothing.
    ASSERT_EQ(Scenes::FindAll<MetaGame::SpinningWheelSlot>().size(), 8u);
    photograph("idle");

    TapWhenReady(game, "Free Spin");
    ASSERT_TRUE(game.RunUntil(watch(&Consumables::ItemRewarder::IsScreenVisible), 15));
    TapWhenReady(game, "Claim");
    EXPECT_FALSE(game.RunUntil(watch([] { return false; }), 1));
    photograph("spun");
    EXPECT_LE(most, 90) << "an amount reads upside down";
}

TEST_F(Home, ChallengesOpenWithTheFirstClearAndAreCelebratedAtHome) {
    TapWhenReady(game, "Challenges Tab");
    game.RunFor(0.5f);
    EXPECT_FALSE(Game::Shows("Sheet"));

    UnlockChallenges();
    TapWhenReady(game, "Challenges Tab");
    game.RunFor(0.5f);
    TapWhenReady(game, "Day 9");
    Game::Photograph("home-calendar");
    TapWhenReady(game, "Play Challenge");
    ASSERT_TRUE(ReachesChallenge());
    TapWhenReady(game, "Give Up");
    ASSERT_TRUE(game.RunUntilShown("Sheet"));
    // Giving up uses the try: the day stays open, but the next attempt has a price.
    EXPECT_EQ(DailyChallenges::GetChallengeState(2024, 2, 9), ChallengeState::PlayableAtCost);

    const float coins = Purse("Coins")->Value();
    // No day is tapped this time. The check for Day 21 at the end relies on the calendar having
    // come back to the clock's day, not to day 9.
    TapWhenReady(game, "Play Challenge");
    ASSERT_TRUE(ReachesChallenge());
    ASSERT_TRUE(OutlastsChallenge());
    TapWhenReady(game, "Claim");
    game.RunFor(2);
    Game::Photograph("home-calendar-done");
    EXPECT_EQ(game.TakeErrors("Handle blocking"), 1);
    EXPECT_GE(Purse("Coins")->Value(), coins + 100);

    Restart();
    TapWhenReady(game, "Challenges Tab");
    EXPECT_TRUE(Game::Shows("Day 21/Done") && Game::Shows("Chest 1/Opened"));
}

TEST_F(Home, ALostChallengeSaysSoWithTheGameFrozenAndLeadsBackToTheCalendar) {
    UnlockChallenges();
    TapWhenReady(game, "Challenges Tab");
    TapWhenReady(game, "Play Challenge");
    ASSERT_TRUE(ReachesChallenge());
    ASSERT_TRUE(game.RunUntilShown("Challenge Lost", 60));
    for (const Engine::Vec2Int& size : {Engine::Vec2Int(540, 960), {1000, 700}}) {
        Engine::Screen::SetSize(size.x, size.y);
        game.RunFor(1);
        Game::Photograph(fmt::format("challenge-lost-{}", size.x));
    }
    // Time stands still behind the window, though the game still runs frames and the window still
    // takes taps. Leaving it must set the scale back to 1, as checked below.
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(Testing::TextOf("Challenge Lost/Window/Verdict"), "Lost");
    EXPECT_TRUE(Testing::CanTap("Back to Calendar"));
    EXPECT_FALSE(Testing::CanTap("Give Up"));

    TapWhenReady(game, "Back to Calendar");
    ASSERT_TRUE(game.RunUntilShown("Sheet"));
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(DailyChallenges::GetChallengeState(2024, 2, 21), ChallengeState::PlayableAtCost);
    EXPECT_TRUE(Text("Play Challenge").starts_with("<sprite=\"RVIcon\""));
}

TEST_F(Home, AChallengeCutShortByTheGameClosingIsToldAsLostAtEveryLaunchUntilThePlayerHasSeenIt) {
    UnlockChallenges();
    // Through the splash, as a player past the first level.
    Engine::Store::SetInt("SURVIVOR_SPLASH_SCREEN_INTRO_STARTED", 1);
    game.NextLaunch().scene = {};
    // Brings the game back after a kill or a normal close. The ASSERT macro returns without a
    // value, so this lambda must not return one.
    const auto relaunch = [&](bool isKilled) {
        isKilled ? game.KillOnceWritten() : game.Restart();
        ASSERT_TRUE(game.RunUntilScene("Main Menu"));
        game.RunFor(1);
    };
    // Both rounds play the same day, so the second one starts from a try that already costs a
    // video.
    for (const bool isKilled : {true, false}) {
        const std::string how = isKilled ? "killed" : "closed";
        TapWhenReady(game, "Challenges Tab");
        game.RunFor(0.5f);
        TapWhenReady(game, "Play Challenge");
        ASSERT_TRUE(ReachesChallenge()) << how;
        game.RunFor(2);

        relaunch(isKilled);
        ASSERT_TRUE(Game::Shows("Challenge Cut Short")) << how;
        EXPECT_EQ(Testing::TextOf("Challenge Cut Short/Window/Verdict"), "Lost");
        EXPECT_EQ(Testing::TextOf("Challenge Cut Short/Window/Retry"),
                  "The game closed before the challenge of February 21 ended.\nAnother try costs a video.");
        // Only the killed round leaves the notice untouched through another kill; it must then be
        // told again.
        if (isKilled) {
            for (const Engine::Vec2Int& size : {Engine::Vec2Int(1000, 700), {540, 960}}) {
                Engine::Screen::SetSize(size.x, size.y);
                game.RunFor(1);
                Game::Photograph(fmt::format("challenge-cut-short-{}", size.x));
            }
            relaunch(true);
            EXPECT_TRUE(Game::Shows("Challenge Cut Short")) << "told again, as the player had not seen it";
        }
        EXPECT_FALSE(Testing::CanTap("Play")) << how;
        TapWhenReady(game, "Challenge Cut Short/Window/Back to Calendar");
        ASSERT_TRUE(game.RunUntilShown("Sheet")) << how;
        game.RunFor(0.5f);
        EXPECT_FALSE(Game::Shows("Challenge Cut Short")) << how;
        EXPECT_EQ(DailyChallenges::GetChallengeState(2024, 2, 21), ChallengeState::PlayableAtCost);
        EXPECT_TRUE(Text("Play Challenge").starts_with("<sprite=\"RVIcon\"")) << how;

        // Once the player has left the notice by its button, a further launch must not repeat it.
        relaunch(false);
        EXPECT_FALSE(Game::Shows("Challenge Cut Short")) << how;
    }
}

TEST_F(Home, AChallengeIsLostAsItsLossShowsAndTheGameLeftThereCutsNothingShort) {
    UnlockChallenges();
    Engine::Store::SetInt("SURVIVOR_SPLASH_SCREEN_INTRO_STARTED", 1);
    game.NextLaunch().scene = {};
    for (const bool isKilled : {true, false}) {
        const std::string how = isKilled ? "killed" : "closed";
        // Kept because the clock moves on below, while the loss belongs to the day on which the
        // challenge was started.
        const DateTime day = now;
        TapWhenReady(game, "Challenges Tab");
        game.RunFor(0.5f);
        TapWhenReady(game, "Play Challenge");
        ASSERT_TRUE(ReachesChallenge()) << how;
        // Left in the very frame that shows the loss, on a later day, where the next try is free.
        ASSERT_TRUE(game.RunUntilShown("Challenge Lost", 60)) << how;
        now = now.AddDays(1);
        isKilled ? game.Kill() : game.Restart();
        ASSERT_TRUE(game.RunUntilScene("Main Menu")) << how;
        game.RunFor(1);
        EXPECT_FALSE(Game::Shows("Challenge Cut Short")) << how;
        EXPECT_EQ(DailyChallenges::GetChallengeState(day.Year(), day.Month(), day.Day()),
                  ChallengeState::PlayableAtCost)
            << how;
        for (const Engine::Vec2Int& size : {Engine::Vec2Int(540, 960), {1000, 700}}) {
            Engine::Screen::SetSize(size.x, size.y);
            game.RunFor(1);
            Game::Photograph(fmt::format("challenge-lost-{}-{}", how, size.x));
        }
    }
    TapWhenReady(game, "Challenges Tab");
    for (const Engine::Vec2Int& size : {Engine::Vec2Int(540, 960), {1000, 700}}) {
        Engine::Screen::SetSize(size.x, size.y);
        game.RunFor(1);
        Game::Photograph(fmt::format("challenge-lost-calendar-{}", size.x));
    }
    // Two rounds have moved the clock from February 21 to 23, a day not yet tried, so the label
    // starts with the word and not with the video icon.
    EXPECT_TRUE(Text("Play Challenge").starts_with("Play ")) << "the new day's try is free";
}

TEST_F(Home, EitherChallengeIsLostByStandingStillAndCanBeWon) {
    UnlockChallenges();
    game.AllowErrors("Handle blocking");
    for (const auto& [scene, day] : {std::pair{"Duel", 1}, {"Siege", 2}}) {
        for (const bool isHealed : {false, true}) {
            // The scene is loaded directly, past the calendar, so the day that the outcome counts
            // for has to be marked first.
            DailyChallenges::MarkChallengeOpened(2024, 2, day);
            Scenes::Load(scene);
            game.RunFor(3);
            Game::Photograph(fmt::format("challenge-{}", scene));
            ASSERT_TRUE(isHealed ? OutlastsChallenge() : LosesChallenge()) << scene;
            // Completed must hold exactly when the player was healed: the first pass loses the day
            // and the second wins the same day.
            EXPECT_EQ(DailyChallenges::GetChallengeState(2024, 2, day) == ChallengeState::Completed, isHealed) << scene;
            game.RunFor(0.5f);
        }
    }
}

TEST_F(Home, ANewRunStartsWithNothingThatAChallengePickedUp) {
    const auto amount = [](std::string_view name) { return Engine::Resources::Load<ScriptableFloat>(name)->Value(); };
    UnlockChallenges();
    game.AllowErrors("Handle blocking");
    // Only the siege has enemies that drop what a run collects; a lost duel leads to another day.
    for (int day = 21; day > 10; --day) {
        TapWhenReady(game, "Challenges Tab");
        game.RunFor(0.5f);
        TapWhenReady(game, fmt::format("Day {}", day));
        TapWhenReady(game, "Play Challenge");
        ASSERT_TRUE(ReachesChallenge());
        if (Scenes::Active().name == "Siege")
            break;
        TapWhenReady(game, "Give Up");
        ASSERT_TRUE(game.RunUntilShown("Sheet"));
    }
    // Catches the case where the loop ran out, after days 21 down to 11, without meeting the
    // siege.
    ASSERT_EQ(Scenes::Active().name, "Siege");
    ASSERT_TRUE(OutlastsChallenge());
    TapWhenReady(game, "Claim");
    game.RunFor(2);

    TapWhenReady(game, "Battle Tab");
    game.RunFor(0.5f);
    TapWhenReady(game, "Play");
    ASSERT_TRUE(
        game.RunUntil([] { return bool(Scenes::Find<GameTemplates::Action::WaveSurvivorLevelManager>()); }, 15));
    game.RunFor(1);
    // A fresh run starts at rank 1 with no experience and no scrap, whatever the siege left in
    // these shared values.
    EXPECT_EQ(amount("levels/Experience"), 0);
    EXPECT_EQ(amount("levels/Rank"), 1);
    EXPECT_EQ(amount("Consumables/Scrap"), 0);
}
