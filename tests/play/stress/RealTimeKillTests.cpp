#include "economy/rewards/ItemRewarder.h"
#include "engine/storage/StoreBackend.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"
#include "kit/Files.h"
#include "play/Game.h"
#include "play/stress/RealGame.h"
#include "puzzle/flow/Level.h"

#include <csignal>
#include <random>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <thread>

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Engine::Store;
using Engine::StoreEntries;

constexpr std::string_view sectionClockKey = "LATEST_LEVEL_SECTION_CLOCK";
constexpr std::string_view freeSpinsPrefix = "PAVRO_SPINNING_WHEEL_FREE_SPINS_";
constexpr std::string_view owedSlotPrefix = "PAVRO_SPINNING_WHEEL_OWED_SLOT_";

/// What the game had shown as a frame ended.
struct Shown {
    int frames = 0;
    /// The puzzle section's clock, in seconds.
    double clock = 0;
    /// The wheel's last draw: how many there were, the slot that it owes, and the free spins that it left.
    int draws = 0;
    int drawnSlot = -1;
    int spinsLeft = -1;
    /// Whether the disc has stopped on the last draw's prize, and the screen shows it.
    bool prizeShown = false;
};

/// Where the game writes what it has shown, in memory that it shares with the test and that outlives its kill: each
/// frame into the slot that the test does not read, which then becomes the one to read, so that a kill halfway through
/// a frame's record leaves the last whole one.
struct SharedShown {
    std::atomic<bool> playing{false};
    std::atomic<int> current{0};
    std::array<Shown, 2> slots;
};

/// The first key that begins so, in the store or in `entries`.
std::optional<std::string> KeyBeginning(std::string_view prefix, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        if (key.starts_with(prefix))
            return key;
    return std::nullopt;
}

int IntIn(const StoreEntries& entries, std::string_view prefix, int fallback) {
    for (const auto& [key, value] : entries)
        if (key.starts_with(prefix))
            if (const int* number = std::get_if<int>(&value))
                return *number;
    return fallback;
}

double ClockIn(const StoreEntries& entries) {
    const auto clock = entries.find(sectionClockKey);
    if (clock == entries.end())
        return 0;
    const auto* text = std::get_if<std::string>(&clock->second);
    return text ? Engine::Format::ParseDouble(*text).value_or(0) : 0;
}

/// The game, played in real time on a save file in a process of its own, each frame begun 1/60 s after the last, and
/// killed with SIGKILL at a random moment of its play; the save is then what the kill left. The short form kills each
/// game four times; PAVRO_REALTIME_KILLS sets how many.
class RealTimeKills : public testing::Test {
protected:
    static int Kills() {
        const char* kills = std::getenv("PAVRO_REALTIME_KILLS");
        return kills ? std::max(2, std::atoi(kills)) : 4;
    }

    /// Plays `play` in a child on the save, and kills it `after` seconds into its play, or after the first frame that
    /// showed what `from` looks for. Gives what it had shown then.
    static Shown PlayAndKill(const std::function<std::unique_ptr<Game>()>& launch,
                             const std::function<void(Game&)>& play, double after,
                             const std::function<bool(const Shown&)>& from = {}) {
        void* memory = mmap(nullptr, sizeof(SharedShown), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::runtime_error("no shared memory");
        auto* shared = new (memory) SharedShown;
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            try {
                const std::unique_ptr<Game> game = launch();
                Shown shown;
                Clock::time_point next = Clock::now();
                game->afterEachFrame = [&] {
                    Record(shown);
                    const int other = 1 - shared->current;
                    shared->slots[other] = shown;
                    shared->current = other;
                    next = std::max(next + std::chrono::nanoseconds(1'000'000'000 / 60), Clock::now());
                    std::this_thread::sleep_until(next);
                };
                shared->playing = true;
                play(*game);
                while (true)
                    game->Step();
            } catch (const std::exception& problem) {
                fmt::print(stderr, "{}\n", problem.what());
            }
            _exit(1);
        }

        const Clock::time_point start = Clock::now();
        const auto isThere = [&] { return shared->playing && (!from || from(shared->slots[shared->current])); };
        while (!isThere() && Clock::now() - start < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::duration<double>(after));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself";
        const Shown shown = shared->slots[shared->current];
        munmap(memory, sizeof(SharedShown));
        return shown;
    }

    /// After each frame, what it showed.
    static void Record(Shown& shown) {
        ++shown.frames;
        if (const auto section = Engine::Scenes::Find<PavroKit::Puzzle::LevelSection>())
            shown.clock = section->Clock();
        const std::vector<std::string> keys = Store::Keys();
        const std::optional<std::string> owed = KeyBeginning(owedSlotPrefix, keys);
        const std::optional<std::string> spins = KeyBeginning(freeSpinsPrefix, keys);
        // A prize is owed from the frame of its draw to that in which it is paid.
        if (owed && (shown.draws == 0 || shown.prizeShown)) {
            ++shown.draws;
            shown.drawnSlot = Store::GetInt(*owed);
            shown.spinsLeft = spins ? Store::GetInt(*spins) : -1;
            shown.prizeShown = false;
        }
        if (shown.draws > 0 && PavroKit::Consumables::ItemRewarder::IsScreenVisible())
            shown.prizeShown = true;
    }

    std::function<void()> OnTheSave(std::function<void()> more = {}) const {
        return [this, more] {
            Engine::Screen::SetSize(540, 960);
            Store::Open(Engine::OpenSaveFile(save));
            if (more)
                more();
        };
    }

    void Clear() const {
        fs::remove_all(folder.Path());
        fs::create_directory(folder.Path());
    }

    const TemporaryFolder folder;
    const fs::path save = folder.Path() / "save.db";
    std::mt19937 random{std::random_device()()};
};

/// A moment for each kill, spread over `seconds` of play: the `kill`th of `kills` even parts, at random within it.
double MomentOf(int kill, int kills, double seconds, std::mt19937& random) {
    const double part = seconds / kills;
    return part * kill + std::uniform_real_distribution(0.0, part)(random);
}

TEST_F(RealTimeKills, LoseAtMostTheLastSecondOfAPuzzleSection) {
    constexpr double aboutASecond = 1.1;
    // The frame that the kill cut short may have committed before it was recorded as shown.
    constexpr double aFrame = 1.0 / 60 + 1e-6;
    std::vector<double> behind;
    for (int kill = 0; kill < Kills(); ++kill) {
        Clear();
        const double after = 1 + MomentOf(kill, Kills(), 6, random);
        const Shown shown = PlayAndKill(
            [&] {
                return std::make_unique<Game>("Puzzle", 1, OnTheSave([] {
                                                  Store::SetInt("LATEST_LEVEL_INDEX", 0);
                                                  Store::SetInt("LATEST_LEVEL_SECTION_INDEX", 0);
                                                  Store::SetInt("LATEST_LEVEL_NUMBER", 1);
                                              }));
            },
            [](Game&) {}, after);
        ASSERT_GT(shown.clock, 0.5) << "the section's clock ran";
        const double saved = ClockIn(Saved(save));
        behind.push_back(shown.clock - saved);
        const std::string what = fmt::format("killed {:.2f} s in, the clock showed {:.3f} s and the save kept {:.3f}",
                                             after, shown.clock, saved);
        EXPECT_LE(shown.clock - saved, aboutASecond) << what;
        EXPECT_GE(shown.clock - saved, -aFrame) << what;
    }
    std::ranges::sort(behind);
    fmt::print("{} kills: the save was {:.3f} to {:.3f} s behind the clock shown.\n", behind.size(), behind.front(),
               behind.back());
}

TEST_F(RealTimeKills, KeepEveryPrizeOfTheWheelThatWasShown) {
    int shownPrizes = 0;
    for (int kill = 0; kill < Kills(); ++kill) {
        Clear();
        // Each spin takes some six seconds: the disc turns for four, and the player claims the prize. Every other kill
        // comes within a second and a half of the first prize shown.
        const bool afterAPrize = kill % 2 == 1;
        const double after = afterAPrize ? std::uniform_real_distribution(0.0, 1.5)(random)
                                         : MomentOf(kill / 2, (Kills() + 1) / 2, 17, random);
        const Shown shown = PlayAndKill(
            [&] {
                return std::make_unique<Game>("Main Menu", 1,
                                              OnTheSave([] { Engine::WallClock::Set({2024, 2, 21, 12}); }));
            },
            [](Game& game) {
                TapWhenReady(game, "Open Wheel");
                for (int spin = 0; spin < 3; ++spin) {
                    TapWhenReady(game, "Free Spin");
                    if (!game.RunUntil(&PavroKit::Consumables::ItemRewarder::IsScreenVisible, 15))
                        throw std::runtime_error("no prize was shown");
                    game.RunFor(0.5f);
                    TapWhenReady(game, "Claim");
                    game.RunFor(0.5f);
                }
            },
            after, [afterAPrize](const Shown& shown) { return !afterAPrize || shown.prizeShown; });
        const StoreEntries saved = Saved(save);
        const int owed = IntIn(saved, owedSlotPrefix, -1);
        const int spins = IntIn(saved, freeSpinsPrefix, -1);
        const std::string what = fmt::format(
            "killed {:.2f} s in, after draw {} (slot {}, {} free spins left, its prize {}shown), the save owes {} and "
            "has {} free spins",
            after, shown.draws, shown.drawnSlot, shown.spinsLeft, shown.prizeShown ? "" : "not ", owed, spins);
        // The frame that the kill cut short may have drawn the next, and committed it before it was recorded.
        const int nextSpins = shown.draws == 0 ? -1 : shown.spinsLeft - 1;
        if ((shown.draws == 0 || shown.prizeShown) && owed != -1 && spins != shown.spinsLeft) {
            EXPECT_TRUE(shown.draws == 0 || spins == nextSpins) << what;
            continue;
        }
        if (shown.draws == 0) {
            EXPECT_EQ(owed, -1) << what;
            continue;
        }
        // The last draw is kept, owed or paid, once its prize has been shown. Before that it may be lost whole, the
        // spin not spent, but never kept in part, nor changed.
        EXPECT_TRUE(owed == -1 || owed == shown.drawnSlot) << what;
        if (shown.prizeShown) {
            ++shownPrizes;
            EXPECT_EQ(spins, shown.spinsLeft) << what;
        } else {
            EXPECT_TRUE(spins == shown.spinsLeft || owed == -1) << what;
        }
    }
    EXPECT_GT(shownPrizes, 0) << "no kill came after a prize was shown";
    fmt::print("{} kills, {} of them after a prize of the wheel was shown.\n", Kills(), shownPrizes);
}

}
}
