#include "kit/Files.h"
#include "play/stress/RealGame.h"
#include "play/stress/Shown.h"
#include "play/stress/WaveRecord.h"

#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Engine::StoreEntries;

/// The player's progress of an earlier launch, which no power cut of a later one may cost: entries that the game never
/// writes, and enough that they fill pages of their own.
StoreEntries Progress() {
    StoreEntries progress;
    for (int number = 0; number < 500; ++number)
        progress.emplace(fmt::format("Progress_{:04}", number), fmt::format("{:-<200}", number));
    return progress;
}

/// The entries of `entries` that `kept` does not hold as they are.
std::vector<std::string> Lost(const StoreEntries& entries, const StoreEntries& kept) {
    std::vector<std::string> lost;
    for (const auto& [key, value] : entries)
        if (const auto found = kept.find(key); found == kept.end() || found->second != value)
            lost.push_back(key);
    return lost;
}

/// Where the game that the test cuts the power under writes what it has shown.
constexpr const char* shownVariable = "PAVRO_POWER_CUT_SHOWN";
constexpr const char* playerSaveVariable = "PAVRO_POWER_CUT_SAVE";

/// The game that PowerCuts.ADrawThatWasShownIsKept cuts the power under, in a program of its own with the library
/// preloaded: it spins the wheel in real time on the save that PAVRO_POWER_CUT_SAVE names, and writes what it has shown
/// after each frame into the file that PAVRO_POWER_CUT_SHOWN names. It exists only in a run that names them.
class WheelUnderPowerCuts : public testing::Test {
public:
    void TestBody() override {
        const int shownFile = open(std::getenv(shownVariable), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(shownFile, 0);
        const std::unique_ptr<Game> game = LaunchAtHome(std::getenv(playerSaveVariable));
        PlayInRealTime(*game, [shownFile](const Shown& shown) {
            // One small write within a page, which a kill does not leave half made.
            ASSERT_EQ(pwrite(shownFile, &shown, sizeof shown, 0), ssize_t(sizeof shown));
        });
        SpinTheWheel(*game);
        game->RunFor(1);
        close(shownFile);
    }
};

[[maybe_unused]] const bool wheelIsPlayed = [] {
    const bool named = std::getenv(shownVariable) && std::getenv(playerSaveVariable);
    if (named)
        testing::RegisterTest("WheelUnderPowerCuts", "SpinsInRealTime", nullptr, nullptr, __FILE__, __LINE__,
                              []() -> testing::Test* { return new WheelUnderPowerCuts; });
    return named;
}();

constexpr const char* historyVariable = "PAVRO_POWER_CUT_HISTORY";

/// The game that PowerCuts.AWaveLosesNoMoreThanAKillAtEachSync cuts the power under, in a program of its own with the
/// library preloaded: it plays the Meadow in real time on the save that PAVRO_POWER_CUT_SAVE names, through the first
/// wave, a level-up's offer inside it, and the steps after it, a second into the next wave, and writes the frames that
/// it shows into the file that PAVRO_POWER_CUT_HISTORY names. It exists only in a run that names them.
class MeadowUnderPowerCuts : public testing::Test {
public:
    void TestBody() override {
        std::optional<int> secondWave;
        PlayTheMeadow(std::getenv(playerSaveVariable), std::getenv(historyVariable), [&](const WaveMoment& moment) {
            if (!secondWave && moment.stretchesBegun == 2)
                secondWave = moment.frames;
            return secondWave && moment.frames > *secondWave + 60;
        });
    }
};

[[maybe_unused]] const bool meadowIsPlayed = [] {
    const bool named = std::getenv(historyVariable) && std::getenv(playerSaveVariable);
    if (named)
        testing::RegisterTest("MeadowUnderPowerCuts", "PlaysAWaveInRealTime", nullptr, nullptr, __FILE__, __LINE__,
                              []() -> testing::Test* { return new MeadowUnderPowerCuts; });
    return named;
}();

/// What the cuts of one form of the test cost, for its line in the output.
struct Costs {
    std::size_t syncs = 0;
    int cuts = 0;
    int unreached = 0;
    std::vector<double> secondsLost;

    std::string Summary() const {
        std::string summary = fmt::format("{} cuts at {} syncs ({} not reached, as a launch in real time may make "
                                          "fewer)",
                                          cuts, syncs, unreached);
        if (secondsLost.empty())
            return summary;
        std::vector<double> sorted = secondsLost;
        std::ranges::sort(sorted);
        return fmt::format("{}, seconds of play lost beyond a kill: median {:.3f}, most {:.3f}", summary,
                           sorted[sorted.size() / 2], sorted.back());
    }
};

/// The real game with the power cut under it at each sync that it makes in its save's folder, one launch for each sync
/// (a library preloaded into it, tests/kit/preload/PowerCuts.cpp, counts them, and at the one that it is told puts the
/// folder back as the disk would have kept it and kills the game). After each cut the game is launched again, and the
/// save must hold every entry that an earlier launch saved, and all that was played but about the last second. The
/// short form cuts at every sync of a launch and at eight of a session of play; PAVRO_POWER_CUTS=all at every sync of
/// both.
class PowerCuts : public testing::Test {
protected:
    static bool IsLongForm() {
        return std::getenv("PAVRO_POWER_CUTS") && std::string_view(std::getenv("PAVRO_POWER_CUTS")) == "all";
    }

    /// The syncs of `count` to cut at: all of them in the long form, else `shortForm` spread evenly, the first and the
    /// last among them.
    static std::vector<long> Chosen(long count, long shortForm = 8) {
        std::vector<long> chosen;
        for (long sync = 1; sync <= count; ++sync)
            if (IsLongForm() || count <= shortForm ||
                (sync - 1) * (shortForm - 1) / (count - 1) != (sync - 2) * (shortForm - 1) / (count - 1) || sync == 1)
                chosen.push_back(sync);
        return chosen;
    }

    /// What the preloaded library needs, to count the syncs into `trace` and cut the power at `sync` (never, for 0),
    /// copying the files as they were just before the cut into `before`.
    std::vector<std::string> Shim(long sync) const {
        fs::remove(trace);
        fs::remove_all(before.Path());
        std::vector<std::string> environment = {
            "LD_PRELOAD=" + Beside("libpavro_power_cuts.so").string(),
            "PAVRO_CUT_FOLDER=" + fs::canonical(game.Path()).string(),
            "PAVRO_CUT_TRACE=" + trace.string(),
            "PAVRO_CUT_BEFORE=" + before.Path().string(),
        };
        if (sync > 0)
            environment.push_back(fmt::format("PAVRO_CUT_AT={}", sync));
        return environment;
    }

    /// Puts a save of `entries` in the pristine folder, with the last of them still in its log, as after a kill.
    void WriteSave(const StoreEntries& entries) const {
        const TemporaryFolder making;
        const fs::path file = making.Path() / "save.db";
        const auto commit = [](Engine::StoreBackend& backend, auto first, auto last) {
            std::vector<Engine::StoreBackend::Change> changes;
            for (auto entry = first; entry != last; ++entry)
                changes.push_back({entry->first, &entry->second});
            CommitWhole(backend, changes);
        };
        const auto backend = Engine::OpenSaveFile(file);
        const auto middle = std::next(entries.begin(), std::ssize(entries) * 4 / 5);
        commit(*backend, entries.begin(), middle);
        commit(*backend, middle, entries.end());
        for (const std::string ending : {"", "-wal"})
            if (fs::exists(file.string() + ending))
                fs::copy_file(file.string() + ending, pristine.Path() / ("save.db" + ending));
    }

    void Restore() const {
        fs::remove_all(game.Path());
        fs::create_directory(game.Path());
        for (const fs::directory_entry& file : fs::directory_iterator(pristine.Path()))
            fs::copy_file(file.path(), game.Path() / file.path().filename());
    }

    std::vector<std::string> Traced() const {
        std::vector<std::string> syncs;
        std::ifstream file(trace);
        for (std::string line; std::getline(file, line);)
            syncs.push_back(line);
        return syncs;
    }

    /// After a cut: the game starts again on what the cut left, and the save then holds all of `progress`.
    void ExpectKept(const StoreEntries& progress, const std::string& what) const {
        const Ending relaunch = RunGame(save, 2, {});
        ASSERT_TRUE(relaunch.Exited()) << what << ", the next launch failed:\n" << relaunch.output;
        const std::vector<std::string> lost = Lost(progress, Saved(save));
        EXPECT_TRUE(lost.empty()) << what << ", " << lost.size()
                                  << " entries of an earlier launch were lost, the first " << lost.front() << "\n"
                                  << relaunch.output;
    }

    const TemporaryFolder pristine;
    const TemporaryFolder traces;
    const fs::path trace = traces.Path() / "trace";
    const TemporaryFolder before;
    const TemporaryFolder game;
    const fs::path save = game.Path() / "save.db";
};

TEST_F(PowerCuts, ALaunchLosesNothingThatWasSavedBefore) {
    const StoreEntries progress = Progress();
    WriteSave(progress);
    Restore();
    const Ending uncut = RunGame(save, 1, Shim(0));
    ASSERT_TRUE(uncut.Exited()) << uncut.output;
    const std::vector<std::string> syncs = Traced();
    ASSERT_FALSE(syncs.empty()) << "a launch keeps a copy of the sound save, and syncs it";

    Costs costs{.syncs = syncs.size()};
    for (long sync = 1; sync <= std::ssize(syncs); ++sync) {
        Restore();
        const Ending cut = RunGame(save, 1, Shim(sync));
        ++costs.cuts;
        ASSERT_TRUE(cut.Killed()) << "no cut at " << syncs[sync - 1]
                                  << ": the syncs differ from one launch to the next\n"
                                  << cut.output;
        ExpectKept(progress, "cut at " + syncs[sync - 1]);
    }
    fmt::print("A launch: {}.\n", costs.Summary());
}

/// The first section of the puzzle, left alone in a window, played in real time: its clock, which the section saves
/// every frame, says how much play a cut cost. The files as they were just before the cut are what a kill at that
/// moment would have left, so what the cut costs beyond it is the clock that they held and the save after the cut does
/// not; what a kill costs is measured apart (RealTimeKillTests.cpp).
TEST_F(PowerCuts, ASessionOfPlayLosesAtMostTheLastSecond) {
    // Some seconds, as the window's frames take as long as they take.
    constexpr int frames = 240;
    StoreEntries entries = Progress();
    const StoreEntries progress = entries;
    entries.emplace("LATEST_LEVEL_INDEX", 0);
    entries.emplace("LATEST_LEVEL_SECTION_INDEX", 0);
    entries.emplace("LATEST_LEVEL_NUMBER", 1);
    WriteSave(entries);
    const RunOptions inAWindow{.inAWindow = true, .scene = "Puzzle"};

    Restore();
    const Ending uncut = RunGame(save, frames, Shim(0), {}, inAWindow);
    ASSERT_TRUE(uncut.Exited()) << uncut.output;
    const std::vector<std::string> syncs = Traced();
    ASSERT_FALSE(syncs.empty());
    EXPECT_GT(SectionClockIn(Saved(save)), 1) << "the section's clock ran";

    Costs costs{.syncs = syncs.size()};
    for (const long sync : Chosen(std::ssize(syncs))) {
        Restore();
        const Ending cut = RunGame(save, frames, Shim(sync), {}, inAWindow);
        ++costs.cuts;
        // Played in real time, a launch does not sync the same number of times as another.
        if (!cut.Killed()) {
            ASSERT_TRUE(cut.Exited()) << cut.output;
            ++costs.unreached;
            continue;
        }
        const std::string what = fmt::format("cut at sync {} of {}", sync, syncs.size());
        const double killedAt = SectionClockIn(SavedIn(before.Path()));
        const double cutAt = SectionClockIn(SavedIn(game.Path()));
        const double lost = std::max(0.0, killedAt - cutAt);
        costs.secondsLost.push_back(lost);
        EXPECT_LE(lost, aboutASecond) << what << ": the clock was at " << killedAt << " s and the save kept " << cutAt;
        ExpectKept(progress, what);
    }
    fmt::print("A session of play: {}.\n", costs.Summary());
}

/// The wheel spun three times at home, in real time, with the power cut at the syncs that it makes. A draw whose prize
/// the player was shown is in the save after the cut, as the prize owed or paid, and no draw is ever kept in part.
TEST_F(PowerCuts, ADrawThatWasShownIsKept) {
    const fs::path shownFile = traces.Path() / "shown";
    const auto play = [&](long sync) {
        std::vector<std::string> environment = Shim(sync);
        environment.push_back(fmt::format("{}={}", shownVariable, shownFile.string()));
        environment.push_back(fmt::format("{}={}", playerSaveVariable, save.string()));
        return RunProgram({fs::read_symlink("/proc/self/exe"), "--gtest_filter=WheelUnderPowerCuts.*"}, environment);
    };
    Restore();
    const Ending uncut = play(0);
    ASSERT_TRUE(uncut.Exited()) << uncut.output;
    const std::vector<std::string> syncs = Traced();
    ASSERT_FALSE(syncs.empty());

    Costs costs{.syncs = syncs.size()};
    int afterPrizes = 0;
    for (const long sync : Chosen(std::ssize(syncs))) {
        Restore();
        fs::remove(shownFile);
        const Ending cut = play(sync);
        ++costs.cuts;
        if (!cut.Killed()) {
            ASSERT_TRUE(cut.Exited()) << cut.output;
            ++costs.unreached;
            continue;
        }
        Shown shown;
        if (std::ifstream file(shownFile, std::ios::binary); file)
            file.read(reinterpret_cast<char*>(&shown), sizeof shown);
        afterPrizes += shown.prizeShown;
        const std::optional<std::string> fault = WheelFault(shown, SavedIn(game.Path()));
        EXPECT_FALSE(fault) << fmt::format("cut at sync {} of {}: {}", sync, syncs.size(), fault.value_or(""));
    }
    fmt::print("The wheel: {}, {} of them after a prize was shown.\n", costs.Summary(), afterPrizes);
}

/// A run of the Meadow, played in real time in a window and moved by the pointer, with the power cut at the syncs that
/// it makes: the launch, the level's start, the first wave's start, the offer of a level-up inside it, its end, the
/// steps after it and the next wave's start. After each cut the game starts again, and the save it then holds is judged
/// by what the run had shown, as after a kill: inside a wave, every entry as at the wave's start but the draws shown;
/// outside one, at most about the last second of play lost, and never the end of a wave. What the cut cost beyond what
/// a kill at that moment would have (the files as they were just before the cut) is measured too.
TEST_F(PowerCuts, AWaveLosesNoMoreThanAKillAtEachSync) {
    const StoreEntries progress = Progress();
    WriteSave(progress);
    const fs::path historyFile = traces.Path() / "history";
    const auto play = [&](long sync) {
        std::vector<std::string> environment = Shim(sync);
        environment.push_back(fmt::format("{}={}", historyVariable, historyFile.string()));
        environment.push_back(fmt::format("{}={}", playerSaveVariable, save.string()));
        fs::remove(historyFile);
        return RunProgram({fs::read_symlink("/proc/self/exe"), "--gtest_filter=MeadowUnderPowerCuts.*"}, environment);
    };
    Restore();
    const Ending uncut = play(0);
    ASSERT_TRUE(uncut.Exited()) << uncut.output;
    const std::vector<std::string> syncs = Traced();
    ASSERT_FALSE(syncs.empty());
    ASSERT_GE(WaveHistory(historyFile).Judge(FoundIn(game.Path())).stretchesEnded, 1)
        << "the first wave was played through";

    Costs costs{.syncs = syncs.size()};
    int inside = 0, drawsShown = 0;
    for (const long sync : Chosen(std::ssize(syncs), 6)) {
        Restore();
        const Ending cut = play(sync);
        ++costs.cuts;
        if (!cut.Killed()) {
            ASSERT_TRUE(cut.Exited()) << cut.output;
            ++costs.unreached;
            continue;
        }
        const WaveHistory played(historyFile);
        const WaveHistory::Verdict asKilled = played.Judge(FoundIn(before.Path()));
        const StoreEntries found = FoundIn(game.Path());
        const WaveHistory::Verdict verdict = played.Judge(found);
        const std::string what =
            fmt::format("cut at sync {} of {} ({}), {}", sync, syncs.size(), syncs[sync - 1], verdict.Summary());
        EXPECT_TRUE(verdict.fault.empty()) << what << ": " << verdict.fault;
        EXPECT_TRUE(asKilled.fault.empty()) << what << ", as a kill would have left it: " << asKilled.fault;
        const Ending relaunch = RunGame(save, 2, {});
        ASSERT_TRUE(relaunch.Exited()) << what << ", the next launch failed:\n" << relaunch.output;
        const StoreEntries saved = Saved(save);
        EXPECT_FALSE(RelaunchFault(found, saved)) << what << ": " << RelaunchFault(found, saved).value_or("");
        EXPECT_TRUE(Lost(progress, saved).empty()) << what << ": entries of an earlier launch were lost";
        costs.secondsLost.push_back(std::max(0.0, verdict.lost - asKilled.lost));
        inside += verdict.inStretch;
        drawsShown += verdict.drawShown;
        fmt::print("{}\n", what);
    }
    EXPECT_GT(costs.cuts, costs.unreached) << "no cut came while the run played";
    fmt::print("A wave: {}; {} of them inside a wave, {} after a perk offer was shown.\n", costs.Summary(), inside,
               drawsShown);
}

}
}
