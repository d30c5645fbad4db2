#include "kit/Files.h"
#include "play/stress/RealGame.h"
#include "play/stress/Shown.h"
#include "play/stress/WaveRecord.h"

#include <csignal>
#include <random>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <thread>

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Engine::StoreEntries;

/// Where the game writes what it has shown, in memory that it shares with the test and that outlives its kill: each
/// frame into the slot that the test does not read, which then becomes the one to read, so that a kill halfway through
/// a frame's record leaves the last whole one.
struct SharedShown {
    std::atomic<bool> playing{false};
    std::atomic<int> current{0};
    std::array<Shown, 2> slots;
};

/// A moment for each kill, spread over `seconds` of play: in the `kill`th of `kills` even parts, at random within it.
double MomentOf(int kill, int kills, double seconds, std::mt19937& random) {
    const double part = seconds / kills;
    return part * kill + std::uniform_real_distribution(0.0, part)(random);
}

/// The game, played in real time on a save file in a process of its own, and killed with SIGKILL at a random moment of
/// its play; the save is then what the kill left, and is judged by what the game had shown. The short form kills each
/// game four times; PAVRO_REALTIME_KILLS sets how many.
class RealTimeKills : public testing::Test {
protected:
    static int Kills() {
        const char* kills = std::getenv("PAVRO_REALTIME_KILLS");
        return kills ? std::max(2, std::atoi(kills)) : 4;
    }

    /// Plays `play` in a child on the save, and kills it `after` seconds into its play, counted from the first frame
    /// that showed what `from` looks for. Gives what it had shown then.
    Shown PlayAndKill(const std::function<std::unique_ptr<Game>(const fs::path&)>& launch,
                      const std::function<void(Game&)>& play, double after,
                      const std::function<bool(const Shown&)>& from = {}) const {
        void* memory = mmap(nullptr, sizeof(SharedShown), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::runtime_error("no shared memory");
        auto* shared = new (memory) SharedShown;
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            try {
                const std::unique_ptr<Game> game = launch(save);
                PlayInRealTime(*game, [shared](const Shown& shown) {
                    const int other = 1 - shared->current;
                    shared->slots[other] = shown;
                    shared->current = other;
                });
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
        // A busy machine, under the sanitizers, may take a minute to come to the moment; a kill before it would judge
        // another moment than the one asked for.
        while (!isThere() && Clock::now() - start < std::chrono::seconds(300) && waitpid(child, nullptr, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(isThere()) << "the game never came to the moment";
        std::this_thread::sleep_for(std::chrono::duration<double>(after));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself";
        const Shown shown = shared->slots[shared->current];
        munmap(memory, sizeof(SharedShown));
        return shown;
    }

    /// Plays the Meadow in a child on the save, and kills it `after` seconds after the first frame that shows what
    /// `from` looks for. Gives the frames that it had shown.
    WaveHistory KillInTheMeadow(const std::function<bool(const WaveMoment&)>& from, double after) const {
        struct Shared {
            std::atomic<bool> there{false};
        };
        void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::runtime_error("no shared memory");
        auto* shared = new (memory) Shared;
        const fs::path history = folder.Path().parent_path() / (folder.Path().filename().string() + ".history");
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            try {
                PlayTheMeadow(save, history, [&](const WaveMoment& moment) {
                    if (!shared->there && from(moment))
                        shared->there = true;
                    return false;
                });
            } catch (const std::exception& problem) {
                fmt::print(stderr, "{}\n", problem.what());
            }
            _exit(1);
        }

        const Clock::time_point start = Clock::now();
        while (!shared->there && Clock::now() - start < std::chrono::seconds(300) &&
               waitpid(child, nullptr, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(shared->there) << "the game never came to the moment";
        std::this_thread::sleep_for(std::chrono::duration<double>(after));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself";
        munmap(memory, sizeof(Shared));
        WaveHistory played(history);
        fs::remove(history);
        return played;
    }

    void Clear() const {
        fs::remove_all(folder.Path());
        fs::create_directory(folder.Path());
    }

    const TemporaryFolder folder;
    const fs::path save = folder.Path() / "save.db";
    std::mt19937 random{std::random_device()()};
};

TEST_F(RealTimeKills, LoseAtMostTheLastSecondOfAPuzzleSection) {
    // The frame that the kill cut short may have committed before it was recorded as shown.
    constexpr double aFrame = 1.0 / 60 + 1e-6;
    std::vector<double> behind;
    for (int kill = 0; kill < Kills(); ++kill) {
        Clear();
        const double after = 1 + MomentOf(kill, Kills(), 6, random);
        const Shown shown = PlayAndKill(&LaunchThePuzzle, [](Game&) {}, after);
        ASSERT_GT(shown.clock, 0.5) << "the section's clock ran";
        const double saved = SectionClockIn(SavedIn(folder.Path()));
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
    int afterPrizes = 0;
    for (int kill = 0; kill < Kills(); ++kill) {
        Clear();
        // Each spin takes some six seconds: the disc turns for four, and the player claims the prize. Every other kill
        // comes within a second and a half of the first prize shown.
        const bool afterAPrize = kill % 2 == 1;
        const double after = afterAPrize ? std::uniform_real_distribution(0.0, 1.5)(random)
                                         : MomentOf(kill / 2, (Kills() + 1) / 2, 17, random);
        const Shown shown = PlayAndKill(&LaunchAtHome, &SpinTheWheel, after,
                                        [afterAPrize](const Shown& shown) { return !afterAPrize || shown.prizeShown; });
        afterPrizes += shown.prizeShown;
        const std::optional<std::string> fault = WheelFault(shown, SavedIn(folder.Path()));
        EXPECT_FALSE(fault) << fmt::format("killed {:.2f} s in: {}", after, fault.value_or(""));
    }
    EXPECT_GT(afterPrizes, 0) << "no kill came after a prize was shown";
    fmt::print("{} kills, {} of them after a prize of the wheel was shown.\n", Kills(), afterPrizes);
}

/// A wave of the Meadow played in real time, the player moved by the pointer, killed at random moments: inside the
/// wave, just after its start, just after a level-up's offer shows in it, and just after its end. The relaunch finds
/// the save as at the wave's start when the kill came inside it, with the perk offers that the player was shown still
/// drawn, and what the wave gave once it has ended: at most about the last second of play outside a wave is lost. The
/// short form kills once at each moment of the first wave; PAVRO_REALTIME_KILLS sets how many, spread over the first
/// four (the offer always in the first, where a player a few kills short of a rank meets it).
TEST_F(RealTimeKills, AWaveKilledInsideComesBackAsItBeganAndKilledAfterItsEndKeepsWhatItGave) {
    struct Moment {
        const char* name;
        bool (*isThere)(const WaveMoment& moment, int wave);
        /// The kill comes at random between so many seconds after it; at random inside the wave, without an end.
        double from = 0;
        double to = 0;
    };
    // Each wave's length, in seconds of play, which the frames of a busy machine only make longer.
    constexpr std::array<double, 4> lengths{25, 30, 30, 35};
    const auto begun = [](const WaveMoment& moment, int wave) {
        return moment.inStretch && moment.stretchesBegun > wave;
    };
    const std::array<Moment, 4> moments{{
        {"began, at random", begun},
        {"began", begun, 0, 1.5},
        // Once the player has seen it for a moment, as it still shows.
        {"showed a level-up's offer",
         [](const WaveMoment& moment, int wave) {
             return moment.inStretch && moment.offerShown && moment.stretchesBegun > wave;
         },
         0.3, 1},
        {"ended", [](const WaveMoment& moment, int wave) { return moment.stretchesEnded > wave; }, 0, 1.5},
    }};
    const bool isLongForm = std::getenv("PAVRO_REALTIME_KILLS") != nullptr;
    const int kills = isLongForm ? Kills() : std::ssize(moments);
    int inside = 0, drawsShown = 0;
    double worst = 0;
    for (int kill = 0; kill < kills; ++kill) {
        Clear();
        const Moment& moment = moments[kill % moments.size()];
        const int wave = isLongForm && kill % moments.size() != 2 ? kill / std::ssize(moments) % 4 : 0;
        const double after =
            std::uniform_real_distribution(moment.from, moment.to > 0 ? moment.to : lengths[wave])(random);
        const WaveHistory played =
            KillInTheMeadow([&](const WaveMoment& shown) { return moment.isThere(shown, wave); }, after);
        const StoreEntries found = FoundIn(folder.Path());
        const WaveHistory::Verdict verdict = played.Judge(found);
        const std::string what =
            fmt::format("killed {:.2f} s after wave {} {}, {}", after, wave + 1, moment.name, verdict.Summary());
        EXPECT_TRUE(verdict.fault.empty()) << what << ": " << verdict.fault;
        const Ending relaunch = RunGame(save, 2, {});
        ASSERT_TRUE(relaunch.Exited()) << what << ", the next launch failed:\n" << relaunch.output;
        const std::optional<std::string> relaunchFault = RelaunchFault(found, Saved(save));
        EXPECT_FALSE(relaunchFault) << what << ": " << relaunchFault.value_or("");
        fmt::print("{}\n", what);
        inside += verdict.inStretch;
        drawsShown += verdict.inStretch && verdict.drawShown;
        worst = std::max(worst, verdict.lost);
    }
    EXPECT_GT(inside, 0) << "no kill came inside a wave";
    EXPECT_GT(drawsShown, 0) << "no kill came inside a wave after a perk offer was shown";
    fmt::print("{} kills, {} of them inside a wave, {} of those after a perk offer was shown; at most {:.3f} s of play "
               "outside a wave lost.\n",
               kills, inside, drawsShown, worst);
}

}
}
