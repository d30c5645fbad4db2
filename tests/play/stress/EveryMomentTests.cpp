// The game killed, or closed, at a great many moments of two seeded runs, each launch after it held to what a quit may
// leave the player: the first level with the home screen around it, and a new player's way through the Intro, two
// deaths, a revive, a declined revive, a level given up and a won challenge. A wave cut short comes back at its start
// (or at the revive in it), with the save as it was then. A quit at the revive offer ends the level as declining it
// would. Anywhere else the save must be one that the run itself passed through about then: a purchase, spin or offer
// that a quit cut in two comes back whole or not done, never done twice, and never paid for without being had.
//
// Two passes of the same run. The first notes, frame by frame, the save and the screen; the second plays it again and,
// at each chosen frame, forks: the copy launches the game again on what that frame committed (a kill) or after quitting
// (a close), lets it settle, and writes down what it then holds, which the first pass's notes judge.
//
// Each hunt is `huntShards` tests, which play both passes and each quit at a share of the chosen frames.
//
// Without PAVRO_EVERY_MOMENT, the short form kills the game at each change of screen and of the save between waves and
// at the two frames before it (about 450 launches of both runs). The long form sets PAVRO_EVERY_MOMENT to "kill",
// "close" or "both". PAVRO_EVERY_MOMENT_AROUND is how many frames after each change of screen, and of the save between
// waves, are each tried (12; and the two before), and PAVRO_EVERY_MOMENT_SPREAD the frames between tries elsewhere
// (120); PAVRO_EVERY_MOMENT_JOBS is the copies that run at once in each shard (3). Every quit that broke the rule is
// written to the shard's file in the folder PAVRO_EVERY_MOMENT_REPORT (every-moment), with the differences; what is
// known and still open (`KnownOpen`) is counted there, and fails nothing. About 3,500 launches with "both", 15 and
// 120: six minutes under the sanitizers with six copies at once.
#include "core/variables/ScriptableFloat.h"
#include "economy/consumables/ConsumableMerchant.h"
#include "economy/rewards/ItemRewarder.h"
#include "engine/storage/Store.h"
#include "levels/progress/ProgressManager.h"
#include "levels/shop/InRunShopScreen.h"
#include "play/Survivor.h"
#include "play/stress/Monkey.h"
#include "play/stress/Relaunches.h"

#include <array>
#include <fstream>
#include <optional>
#include <ranges>
#include <regex>

namespace Testing {
namespace {

using Engine::Scenes;
using Engine::Store;
/// The save with the numbers of item instances taken out: a launch numbers anew the instances that it makes, and drops
/// those that nothing holds, so two saves that hold the same things can name them differently. A text that names an
/// instance names its item and the instance's entries in its place.
Entries WithoutInstanceNumbers(const Entries& entries) {
    static const std::regex field("(?:EQUIPMENT|STORABLE)_(.+_[0-9]+)_([A-Z]+)|(.+_[0-9]+)_(Ability_Level)");
    static const std::regex named("([A-Za-z][A-Za-z ]*)_[0-9]+\\b");
    std::map<std::string, std::string> instances;
    Entries kept;
    for (const auto& [key, value] : entries) {
        std::smatch match;
        if (key.starts_with("SO_INTANCES_COUNT_"))
            continue;
        if (std::regex_match(key, match, field)) {
            const bool isItem = match[1].matched;
            std::string& fields = instances[isItem ? match[1].str() : match[3].str()];
            fields +=
                fmt::format("{}{}={}", fields.empty() ? "" : " ", isItem ? match[2].str() : match[4].str(), value);
        } else {
            kept[key] = value;
        }
    }
    for (auto& [key, value] : kept) {
        if (!value.starts_with('\''))
            continue;
        std::string text;
        auto from = value.cbegin();
        for (std::sregex_iterator match(value.begin(), value.end(), named), end; match != end; ++match) {
            text.append(from, (*match)[0].first);
            const auto found = instances.find((*match)[0].str());
            text +=
                found == instances.end() ? (*match)[1].str() : fmt::format("{}[{}]", (*match)[1].str(), found->second);
            from = (*match)[0].second;
        }
        text.append(from, value.cend());
        value = text;
    }
    return kept;
}

/// Entries that follow the clock rather than what the player holds.
bool IsNoise(const std::string& key) {
    return key == "INITIAL_INTERSITIAL_PASSED_TIME";
}

/// Entries that hold a draw: one drawn after the quit may differ from the one that the run drew.
bool IsDraw(const std::string& key) {
    return key.find("_SAVED_OFFER_") != std::string::npos || key == "IN_RUN_SHOP_SHOWN_CARDS" ||
           key == "PERK_SCREEN_EXTRA_CARDS_REVEALED_OFFER";
}

/// Whether `held` counts more offers drawn by the group whose saved offer that key holds than `atQuit` does: the
/// relaunch drew again after the quit, from a random source that began anew, so what the key holds may differ from
/// what the run drew in its place, while how many are drawn and concluded must still agree.
bool DrewSince(const std::string& key, const Entries& held, const Entries& atQuit) {
    const auto offer = key.find("_SAVED_OFFER");
    if (offer == std::string::npos)
        return false;
    const std::string count = key.substr(0, offer) + "_TOTAL_OFFERS_COUNT";
    const auto drawn = [&](const Entries& entries) {
        const auto found = entries.find(count);
        return found == entries.end() ? 0 : std::stoi(found->second);
    };
    return drawn(held) > drawn(atQuit);
}

/// What is on the screen, and where the level stands.
std::string ScreenNow() {
    std::string screen(Scenes::Active().name);
    if (const auto level = Scenes::Find<Survivor::Waves>())
        screen += fmt::format(" wave {}{}", level->CurrentWaveIndex() + 1, level->IsWaveActive() ? " on" : "");
    for (const std::string_view name :
         {"Perk Offer", "Shop", "Slots Full Popup", "Merge Popup", "Revive Popup", "Results", "Victory", "Defeat",
          "Close Wheel", "Offer/Buy", "Sheet", "Give Up", "Close Ad", "Challenge Lost", "Challenge Cut Short"})
        if (Game::Shows(name))
            screen += fmt::format(", {}", name);
    if (PavroKit::Consumables::ItemRewarder::IsScreenVisible())
        screen += ", Rewards";
    return screen;
}

struct Moment {
    std::string screen;
    int wave = -1;
    bool isWaveOn = false;
    bool isInLevel = false;
    /// Down, with the level's ending under way: the revive offer, the video that pays for it, or the wait before.
    bool isDown = false;
    std::string scene;
    std::shared_ptr<const Entries> save;
};

/// The run that both passes play: two upgrades and every spin of the wheel at home, the first level with every kind of
/// step between its waves (a video for more perks, a lock, purchases, one with a video, a sale, a reroll, merges), home
/// again, and the day's challenge.
void PlayTheRun(Survivor& game) {
    game.RunFor(1);
    PavroKit::Consumables::ConsumableMerchant::GetConsumableByName("Coins")->Set(400);
    TapWhenReady(game, "Upgrades Tab");
    game.RunFor(0.5f);
    Tap(game, Scenes::FindObject("Highlight"));
    for (int bought = 0; bought < 2; ++bought) {
        TapWhenReady(game, "Offer/Buy");
        game.RunFor(1.2f);
    }
    TapWhenReady(game, "Battle Tab");
    game.RunFor(0.5f);
    TapWhenReady(game, "Open Wheel");
    game.RunFor(1);
    for (const char* spin : {"Free Spin", "Free Spin", "Free Spin", "Video Spin"}) {
        TapWhenReady(game, spin);
        EXPECT_TRUE(game.RunUntil(&PavroKit::Consumables::ItemRewarder::IsScreenVisible, 15));
        game.RunFor(1);
        TapWhenReady(game, "Claim");
        game.RunFor(1);
    }
    TapWhenReady(game, "Close Wheel");
    game.RunFor(0.5f);

    game.Choose("Play");
    game.AwaitLevel("Meadow");
    bool revealed = false;
    bool locked = false;
    bool rerolled = false;
    bool boughtWithVideo = false;
    bool sold = false;
    const float end = Engine::Time::RealNow() + 600;
    while (Engine::Time::RealNow() < end) {
        const std::string_view screen = game.PlayUntil({"Perk Offer", "Shop", "Revive Popup", "Results"}, 5);
        if (screen == "Results")
            break;
        if (screen == "Perk Offer") {
            game.RunFor(1);
            if (!revealed && Game::Shows("Reveal Holder/Reveal") && CanTap("Reveal Holder/Reveal")) {
                Tap(game, "Reveal Holder/Reveal");
                revealed = true;
                game.RunFor(8);
            }
            game.Choose("Choice 1/Card");
        } else if (screen == "Shop") {
            game.RunFor(4);
            if (!locked) {
                for (const auto& card : Scenes::FindAll<PavroKit::Roguelike::InRunShopCard>())
                    if (const auto lock = card->Owner()->FindDescendant("Lock"); !locked && lock && CanTap(lock)) {
                        Tap(game, lock);
                        game.RunFor(0.5f);
                        locked = true;
                    }
            }
            while (game.BuySomething()) {
            }
            // A card too dear for the purse, bought with a video.
            for (const auto& card : Scenes::FindAll<PavroKit::Roguelike::InRunShopCard>()) {
                const auto buy = card->Owner()->FindDescendant("Buy");
                const auto video = buy->FindDescendant("Video");
                if (!boughtWithVideo && buy->FindChild("Shade")->IsActiveSelf() && video &&
                    video->IsActiveInHierarchy() && CanTap(buy)) {
                    Tap(game, buy);
                    boughtWithVideo = true;
                    EXPECT_TRUE(game.RunUntilShown("Close Ad", 3));
                    EXPECT_TRUE(game.RunUntil([] { return !Game::Shows("Close Ad"); }, 15));
                    game.RunFor(1);
                }
            }
            // And an item sold again.
            if (const auto& slots = PavroKit::Roguelike::InRunShopScreen::Instance()->ItemSlots();
                !sold && !slots.empty() && CanTap(slots[0])) {
                Tap(game, slots[0]);
                if (game.RunUntilShown("Window/Sell", 1)) {
                    TapWhenReady(game, "Window/Sell");
                    game.RunFor(0.5f);
                    sold = true;
                }
            }
            if (!rerolled && CanTap("Shop/Reroll")) {
                Tap(game, "Shop/Reroll");
                game.RunFor(2);
                rerolled = true;
                while (game.BuySomething()) {
                }
            }
            if (Game::Shows("Merge All")) {
                game.Choose("Merge All");
                game.RunFor(2);
            }
            game.Choose("Next Wave");
        } else if (screen == "Revive Popup") {
            game.Choose("Decline");
        }
    }
    EXPECT_TRUE(Game::Shows("Results"));
    game.RunFor(3);
    game.Choose("Go Home");
    EXPECT_TRUE(game.RunUntilScene("Main Menu"));

    // The day's challenge, which the first clear opens, played to its end.
    game.RunFor(6);
    TapWhenReady(game, "Challenges Tab");
    game.RunFor(0.5f);
    TapWhenReady(game, "Play Challenge");
    EXPECT_TRUE(game.RunUntilShown("Give Up", 15));
    const std::string_view outcome = game.PlayUntil({"Challenge Lost", "Claim"}, 120);
    game.RunFor(1);
    if (outcome == "Challenge Lost")
        TapWhenReady(game, "Back to Calendar");
    else
        TapWhenReady(game, "Claim");
    EXPECT_TRUE(game.RunUntilShown("Sheet", 15));
    game.RunFor(2);
}

/// The other run: a new player's, through the intro and its two waves, then the first level lost three ways (revived by
/// a video and down again, the revive declined, and given up from the pause screen), and the day's challenge won.
void PlayTheNewPlayersRun(Survivor& game) {
    game.AwaitLevel("Intro");
    EXPECT_EQ(game.PlayUntil({"Results"}), "Results");
    game.RunFor(3);
    game.Choose("Go Home");
    EXPECT_TRUE(game.RunUntilScene("Main Menu"));
    game.RunFor(2);

    game.standsStill = true;
    for (const char* answer : {"Accept", "Decline"}) {
        game.Choose("Play");
        game.AwaitLevel("Meadow");
        EXPECT_EQ(game.PlayUntil({"Revive Popup", "Results"}), "Revive Popup");
        game.RunFor(1);
        game.Choose(answer);
        if (std::string_view(answer) == "Accept") {
            EXPECT_TRUE(game.RunUntil([] { return !PavroKit::SceneReferences::PlayerHealthy()->IsDead(); }, 20));
            game.RunFor(1);
            EXPECT_EQ(game.PlayUntil({"Revive Popup", "Results"}), "Results");
        }
        EXPECT_TRUE(game.RunUntilShown("Results", 10));
        game.RunFor(3);
        game.Choose("Go Home");
        EXPECT_TRUE(game.RunUntilScene("Main Menu"));
        game.RunFor(2);
    }
    game.standsStill = false;

    game.Choose("Play");
    game.AwaitLevel("Meadow");
    game.PlayUntil({"Results"}, 6);
    game.Choose("Open Pause");
    game.RunFor(1);
    game.Choose("Give Up");
    EXPECT_TRUE(game.RunUntilShown("Results", 10));
    game.RunFor(3);
    game.Choose("Go Home");
    EXPECT_TRUE(game.RunUntilScene("Main Menu"));

    // The day's challenge, which the intro's clear opens, outlasted.
    game.RunFor(6);
    TapWhenReady(game, "Challenges Tab");
    game.RunFor(0.5f);
    TapWhenReady(game, "Play Challenge");
    EXPECT_TRUE(game.RunUntilShown("Give Up", 15));
    const auto healUntilOver = [] {
        if (const auto& player = PavroKit::SceneReferences::PlayerHealthy())
            player->Heal(100);
        return Game::Shows("Claim") || Game::Shows("Challenge Lost");
    };
    EXPECT_TRUE(game.RunUntil(healUntilOver, 120));
    game.RunFor(1);
    EXPECT_TRUE(Game::Shows("Claim"));
    TapWhenReady(game, "Claim");
    EXPECT_TRUE(game.RunUntilShown("Sheet", 15));
    game.RunFor(2);
}

/// Its parameter is the shard.
class EveryMoment : public testing::TestWithParam<int> {
protected:
    std::unique_ptr<Survivor> Launch() const {
        auto game = std::make_unique<Survivor>(isNewPlayer ? "" : "Main Menu", 1, [this] {
            SetFixedDate();
            Engine::Screen::SetSize(540, 960);
            // Past the intro, and on the second run, in which cards can be locked.
            for (const char* key : {"SURVIVOR_SPLASH_SCREEN_INTRO_STARTED", "PROGRESS_MANAGER_RUNS_COUNT"})
                if (!isNewPlayer && !Store::Has(key))
                    Store::SetInt(key, 1);
            // Drawn anew for each save, where both passes must have the same.
            if (!Store::Has("ENGINE_INSTALLATION_ID"))
                Store::SetString("ENGINE_INSTALLATION_ID", "0123456789abcdef0123456789abcdef");
        });
        game->AllowErrors("Leveled up multiple times");
        game->AllowErrors("Healthy is not initialized");
        game->AllowErrors("Handle blocking");
        return game;
    }

    static Moment Now() {
        Moment moment{.screen = ScreenNow(),
                      .isInLevel = PavroKit::ProgressManager::IsInLevel(),
                      .scene = std::string(Scenes::Active().name)};
        if (const auto& player = PavroKit::SceneReferences::PlayerHealthy())
            moment.isDown = player->IsDead();
        if (const auto level = Scenes::Find<Survivor::Waves>()) {
            moment.wave = level->CurrentWaveIndex();
            moment.isWaveOn = level->IsWaveActive();
        }
        return moment;
    }

    /// The frames to try: a few after every change of screen, and of the save outside a wave; and a spread.
    std::vector<int> Plan() const {
        const int around = SettingOr("PAVRO_EVERY_MOMENT_AROUND", form.isShort ? 1 : 12);
        const int spread = SettingOr("PAVRO_EVERY_MOMENT_SPREAD", form.isShort ? 100000 : 120);
        const auto changes = [&](int frame) {
            const Moment& was = run[frame - 1];
            const Moment& is = run[frame];
            return is.screen != was.screen || (!is.isWaveOn && *is.save != *was.save);
        };
        return FramesToTry(static_cast<int>(run.size()), changes, 2, around, spread);
    }

    static Relaunches::Note Relaunch(TestApp& app) {
        auto& game = static_cast<Survivor&>(app);
        [[maybe_unused]] const bool launched = game.RunUntil([] { return Scenes::Active().name != "Splash"; }, 20);
        game.RunFor(1.5f);
        // A prize that a spin still owes is paid as the wheel opens again.
        if (Store::Has("PAVRO_SPINNING_WHEEL_OWED_AMOUNT_spinningWheel") && Game::Shows("Open Wheel")) {
            TapWhenReady(game, "Open Wheel");
            if (game.RunUntil(&PavroKit::Consumables::ItemRewarder::IsScreenVisible, 5)) {
                game.RunFor(1);
                TapWhenReady(game, "Claim");
            }
            game.RunFor(1);
        }
        for (const char* allowed : {"Leveled up multiple times", "Healthy is not initialized", "Handle blocking"})
            game.TakeErrors(allowed);
        return {.screen = ScreenNow(), .errors = game.TakeErrors(), .sets = {{"save", SaveNow()}}};
    }

    /// The frame at which the wave under way at `frame` began, or at which the player was last revived in it: the death
    /// keeps what the wave gave until then, and a relaunch comes back to the revive.
    int WaveStart(int frame) const {
        while (frame > 0 && run[frame - 1].isWaveOn && run[frame - 1].wave == run[frame].wave && !IsRevive(frame))
            --frame;
        return frame;
    }

    bool IsRevive(int frame) const { return frame > 0 && run[frame - 1].isDown && !run[frame].isDown; }

    /// What the launch after a quit at that frame may hold: the save of one of `frames`, but for the entries that a
    /// rewind keeps, which are as the quit left them. And the screen that it must show, where one is known.
    struct Allowed {
        std::vector<int> frames;
        std::string screen;
        bool isRewound = false;
        /// A step that must show again.
        std::string_view step;
    };

    Allowed AllowedAfter(int frame) const {
        const Moment& moment = run[frame];
        int waveOn = frame;
        // Within this visit to the level: an earlier run's waves are over.
        while (waveOn > 0 && !run[waveOn].isWaveOn && run[waveOn - 1].isInLevel)
            --waveOn;
        // Within a wave, and after the last one until the level is won, the wave is played again; but a player who is
        // down stays down, and a level whose revive offer a quit cut short ends as declining it would.
        if (moment.isInLevel && !moment.isDown && run[waveOn].isWaveOn && run[waveOn].wave == moment.wave) {
            const int start = WaveStart(waveOn);
            std::vector<int> frames{start};
            if (!IsRevive(start))
                frames.insert(frames.begin(), std::max(0, start - 1));
            return {frames, fmt::format("{} wave {}", moment.scene, moment.wave + 1), true};
        }
        // Elsewhere nothing that was saved is undone: the save is as the quit left it, or as what was under way then
        // goes on to leave it (a spin, a video, the steps after a wave).
        Allowed allowed;
        for (int next = frame; next < std::min<int>(run.size(), frame + 600); ++next)
            allowed.frames.push_back(next);
        // A step of the run that stood open alone, and was not just opening or closing, comes back. The level-end
        // screen does not, nor the wheel or its prize screen: the level is over, or the prize saved as owed, and a
        // relaunch starts at home.
        const auto shows = [&](int near, std::string_view step) {
            return run[near].screen.find(step) != std::string::npos;
        };
        // The revive offer does not come back: a quit there ends the level as declining it would (`Declined`).
        const std::array<std::string_view, 2> steps = {"Perk Offer", "Shop"};
        for (const std::string_view step : steps)
            if (std::ranges::count_if(steps, [&](std::string_view other) { return shows(frame, other); }) == 1 &&
                std::ranges::all_of(std::views::iota(std::max(0, frame - 10), std::min<int>(run.size(), frame + 10)),
                                    [&](int near) { return shows(near, step); }))
                allowed.step = step;
        return allowed;
    }

    /// Settings and draws, which a rewound wave leaves as they are.
    static bool IsKeptThroughWaves(const std::string& key) {
        return key.find("_SAVED_OFFER") != std::string::npos || key.ends_with("_TOTAL_OFFERS_COUNT") ||
               key.starts_with("PERK_SCREEN_EXTRA_CARDS_REVEALED_OFFER") || key.find("VOLUME") != std::string::npos ||
               key.find("MUTE") != std::string::npos;
    }

    /// `atQuit` is the save at the moment of the quit, for entries that a rewind keeps, and for draws.
    static std::vector<std::string> Differences(const Entries& held, const Entries& allowed, const Entries* kept,
                                                const Entries* atQuit = nullptr) {
        Entries expected = allowed;
        if (kept) {
            std::erase_if(expected, [](const auto& entry) { return IsKeptThroughWaves(entry.first); });
            for (const auto& [key, value] : *kept)
                if (IsKeptThroughWaves(key))
                    expected[key] = value;
        }
        const auto isSame = [&](const std::string& key, const std::string& is, const std::string& was) {
            const bool isNewDraw = atQuit && IsDraw(key) && (!atQuit->contains(key) || DrewSince(key, held, *atQuit));
            return isNewDraw ? (is == "-") == (was == "-") : is == was;
        };
        return Testing::Differences(held, expected, &IsNoise, isSame);
    }

    /// The save at that frame of the first pass, without the numbers of instances.
    const Entries& Normal(int frame) {
        const auto& save = run[frame].save;
        auto found = normal.find(save.get());
        if (found == normal.end())
            found = normal.emplace(save.get(), WithoutInstanceNumbers(*save)).first;
        return found->second;
    }

    /// What a quit at that frame leaves when the revive offer stood (or the wait before it, or the video that pays for
    /// it): the level ends as declining it would. That is the save at the quit with what the run's own first loss
    /// changed as it concluded; none at any other frame.
    std::optional<Entries> Declined(int frame) {
        constexpr std::string_view pending = "LEVEL_END_REVIVE_OFFER_PENDING";
        constexpr std::string_view opened = "PROGRESS_MANAGER_OPENED_LEVEL_ID";
        if (!run[frame].save->contains(std::string(pending)))
            return std::nullopt;
        const auto isLoss = [&](int at) {
            for (int near = std::max(0, at - 10); near < std::min<int>(run.size(), at + 10); ++near)
                if (run[near].screen.find("Defeat") != std::string::npos)
                    return true;
            return false;
        };
        for (int at = 1; at < std::ssize(run); ++at) {
            const Entries& before = Normal(at - 1);
            const Entries& after = Normal(at);
            if (!before.contains(std::string(opened)) || after.contains(std::string(opened)) || !isLoss(at))
                continue;
            Entries declined = Normal(frame);
            for (const auto& [key, value] : before)
                if (!after.contains(key))
                    declined.erase(key);
            for (const auto& [key, value] : after)
                if (const auto was = before.find(key); was == before.end() || was->second != value)
                    declined[key] = value;
            return declined;
        }
        ADD_FAILURE() << "The run loses no level, so a quit at its revive offer has nothing to be judged by";
        return std::nullopt;
    }

    /// What is known to break the rule at a quit at that frame and is still open, if anything: such quits are
    /// listed in the report, and fail nothing. Nothing is, now.
    std::string_view KnownOpen([[maybe_unused]] int frame) const { return {}; }

    /// Judges each launch after a quit, and gives a line for each that broke the rule, grouped by what broke.
    void Judge() {
        HuntReport report;
        const std::vector<Relaunches::Done>& done = relaunches.Finish();
        for (const Relaunches::Done& attempt : done) {
            const Entries held = WithoutInstanceNumbers(attempt.note.sets.at("save"));
            const std::string& screen = attempt.note.screen;
            const std::vector<std::string>& errors = attempt.note.errors;
            const Allowed allowed = AllowedAfter(attempt.frame);
            const std::string& mustShow = allowed.screen;
            const Entries* kept = allowed.isRewound ? &Normal(attempt.frame) : nullptr;
            const Entries* atQuit = &Normal(attempt.frame);
            const std::optional<Entries> declined = Declined(attempt.frame);
            const bool isAllowed = declined ? Differences(held, *declined, nullptr, atQuit).empty()
                                            : std::ranges::any_of(allowed.frames, [&](int frame) {
                                                  return Differences(held, Normal(frame), kept, atQuit).empty();
                                              });
            // Told against the wave's start, or the moment of the quit.
            const std::vector<std::string> closest =
                declined ? Differences(held, *declined, nullptr, atQuit)
                         : Differences(held, Normal(allowed.isRewound ? allowed.frames.back() : attempt.frame), kept,
                                       atQuit);
            const std::string at =
                fmt::format("frame {} ({}), {}: came back to \"{}\"", attempt.frame, run[attempt.frame].screen,
                            attempt.isKilled ? "killed" : "closed", screen);
            const bool showsDefeat = screen.find("Results, Defeat") != std::string::npos;
            const bool breaks =
                !isAllowed || (declined && !showsDefeat) ||
                (!declined && !allowed.step.empty() && screen.find(allowed.step) == std::string::npos) ||
                (!declined && !mustShow.empty() && screen != mustShow && !screen.starts_with(mustShow + ","));
            if (const std::string_view open = KnownOpen(attempt.frame); breaks && !open.empty() && errors.empty()) {
                report.Known(open);
                continue;
            }
            if (!isAllowed && declined) {
                std::string what;
                for (const std::string& difference : closest)
                    what += "\n    " + difference;
                report.Fault("held, against the level ended as declining the revive would:" + what, at);
            } else if (!isAllowed) {
                std::string what;
                for (const std::string& difference : closest)
                    what += "\n    " + difference;
                // And against the allowed save that it comes closest to, which a quit told against its own moment
                // hides.
                int nearest = allowed.frames.front();
                std::size_t fewest = SIZE_MAX;
                for (const int frame : allowed.frames)
                    if (const auto count = Differences(held, Normal(frame), kept, atQuit).size(); count < fewest) {
                        fewest = count;
                        nearest = frame;
                    }
                what += "\n  against the nearest allowed:";
                for (const std::string& difference : Differences(held, Normal(nearest), kept, atQuit))
                    what += "\n    " + difference;
                report.Fault("held" + what, at);
            }
            if (declined && !showsDefeat)
                report.Fault("did not end the level as declining the revive would", at);
            if (!declined && !allowed.step.empty() && screen.find(allowed.step) == std::string::npos)
                report.Fault(fmt::format("showed other than {}", allowed.step), at);
            if (!declined && !mustShow.empty() && screen != mustShow && !screen.starts_with(mustShow + ","))
                report.Fault("showed other than " + mustShow, at);
            for (const std::string& error : errors)
                report.Fault("error: " + error, at);
        }
        report.Finish(testing::UnitTest::GetInstance()->current_test_info()->name(), done.size());
    }

    /// Plays the run twice, quitting at the moments that the first pass chose in the second, and judges each launch.
    void Hunt(void (*play)(Survivor&)) {
        {
            const auto game = Launch();
            run.push_back(Now());
            run.back().save = std::make_shared<const Entries>(SaveNow());
            game->afterEachFrame = [&] {
                Moment moment = Now();
                const Entries save = SaveNow();
                moment.save = *run.back().save == save ? run.back().save : std::make_shared<const Entries>(save);
                run.push_back(std::move(moment));
            };
            play(*game);
            game->afterEachFrame = nullptr;
        }
        if (const char* dump = std::getenv("PAVRO_EVERY_MOMENT_DUMP")) {
            std::ofstream out(dump);
            for (int frame = 0; frame < static_cast<int>(run.size()); ++frame)
                if (frame == 0 || run[frame].save != run[frame - 1].save ||
                    run[frame].screen != run[frame - 1].screen) {
                    out << "frame " << frame << " " << run[frame].screen << '\n';
                    const Entries none;
                    for (const std::string& difference :
                         Differences(*run[frame].save, frame == 0 ? none : *run[frame - 1].save, nullptr))
                        out << "  " << difference << '\n';
                }
            return;
        }
        const std::vector<int> plan = Plan();
        const std::vector<int> tried = ShardOf(plan, GetParam());
        fmt::print("{} frames, {} to try, {} of them in this shard\n", run.size(), plan.size(), tried.size());

        {
            const auto game = Launch();
            const auto differs = [&](int frame) {
                if (frame >= static_cast<int>(run.size()))
                    return fmt::format("{}, past the first pass's end", ScreenNow());
                if (ScreenNow() == run[frame].screen && SaveNow() == *run[frame].save)
                    return std::string();
                std::string how = ScreenNow();
                for (const std::string& difference : Differences(SaveNow(), *run[frame].save, nullptr))
                    how += "\n  " + difference;
                return how;
            };
            relaunches.PlayAgain(*game, form, tried, differs, [&] { play(*game); }, &Relaunch);
        }
        Judge();
    }

    const HuntForm form;
    bool isNewPlayer = false;
    std::vector<Moment> run;
    std::map<const Entries*, Entries> normal;
    Relaunches relaunches{SettingOr("PAVRO_EVERY_MOMENT_JOBS", 3)};
};

TEST_P(EveryMoment, AQuitLeavesWhatTheRunHeldAtItsWavesStartOrWholeBetweenThem) {
    Hunt(&PlayTheRun);
}

TEST_P(EveryMoment, AQuitLeavesANewPlayerWhatTheRunHeldThroughTheIntroDeathsAndAWonChallenge) {
    isNewPlayer = true;
    Hunt(&PlayTheNewPlayersRun);
}

INSTANTIATE_TEST_SUITE_P(Shard, EveryMoment, testing::Range(0, huntShards));

}
}
