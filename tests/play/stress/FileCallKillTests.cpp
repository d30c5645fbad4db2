#include "engine/loop/Log.h"
#include "engine/storage/StoreBackend.h"
#include "kit/Files.h"
#include "kit/SaveFiles.h"
#include "play/stress/RealGame.h"

#include <fstream>

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Engine::StoreEntries;

/// The notices that tell the player that part of the save may be lost.
bool SaysLoss(const std::vector<Engine::StoreNotice>& notices) {
    using enum Engine::StoreNotice::Kind;
    return std::ranges::any_of(notices, [](const Engine::StoreNotice& notice) {
        return notice.kind == Restored || notice.kind == SetAside || notice.kind == LogSetAside;
    });
}

/// What a launch makes of the files `names` of `folder`, each as the save or beside it, on copies of them.
struct Opened {
    StoreEntries entries;
    std::vector<Engine::StoreNotice> notices;
    /// The notices' kept files that are not there.
    std::vector<std::string> missingKept;
};

Opened Open(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& names) {
    const TemporaryFolder copy;
    for (const auto& [from, to] : names)
        if (fs::exists(folder / from))
            fs::copy_file(folder / from, copy.Path() / to);
    // What the store says of the files is for the launch after the kill to say.
    Engine::Log::Capture([](Engine::Log::Channel, std::string_view, const Engine::Object*) {});
    Opened opened;
    try {
        const std::shared_ptr<Engine::StoreBackend> backend = Engine::OpenSaveFile(copy.Path() / "save.db");
        opened.entries = backend->Load();
        opened.notices = backend->TakeNotices();
    } catch (const std::runtime_error&) {
    }
    Engine::Log::Capture({});
    for (const Engine::StoreNotice& notice : opened.notices)
        if (!notice.keptAs.empty() && !fs::exists(notice.keptAs))
            opened.missingKept.push_back(fs::path(notice.keptAs).filename());
    return opened;
}

/// What a launch on all of the files in `folder` finds and tells.
Opened OpenAll(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> names;
    for (const fs::directory_entry& file : fs::directory_iterator(folder))
        if (file.is_regular_file())
            names.emplace_back(file.path().filename(), file.path().filename());
    return Open(folder, names);
}

/// What a launch could read of one save file left in a folder, with what lies beside it.
struct Left {
    std::string name;
    StoreEntries entries;
    /// The launch would tell the player that part of it may be lost.
    bool saysLoss = false;
};

/// Each save file that lies in `folder`, whatever its name, read alone: the save itself (also where only its log is
/// left), one being written and one kept aside, each with its log or journal. It is what a kill leaves of the player's
/// progress.
std::vector<Left> Readable(const fs::path& folder) {
    std::set<std::string> files;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        std::string name = file.path().filename();
        if (!file.is_regular_file())
            continue;
        for (const std::string_view ending : {"-wal", "-journal", "-shm"})
            if (name.ends_with(ending))
                name.resize(name.size() - ending.size());
        files.insert(name);
    }
    std::vector<Left> readable;
    for (const std::string& name : files) {
        Opened opened =
            Open(folder, {{name, "save.db"}, {name + "-wal", "save.db-wal"}, {name + "-journal", "save.db-journal"}});
        readable.push_back({name, std::move(opened.entries), SaysLoss(opened.notices)});
    }
    return readable;
}

/// What a kill left in the folder, and what the launch after it is to tell the player.
struct AfterKill {
    std::vector<Left> left;
    Opened told;
};

/// Entries of the player's that the game never writes, and enough of them that SQLite cannot keep the file in memory:
/// a later commit reads again what the launch read first.
StoreEntries Progress(int version) {
    StoreEntries progress;
    for (int number = 0; number < 5000; ++number)
        progress.emplace(fmt::format("Progress_{:05}", number),
                         fmt::format("{:-<600}", fmt::format("{} of version {}", number, version)));
    return progress;
}

/// A piece that a killed run drew and nobody lists, whose level the next launch deletes; its page is read only then.
std::string LeftoverKey(int number) {
    return fmt::format("EQUIPMENT_Sword_{}_LEVEL", number);
}

void Commit(Engine::StoreBackend& save, const StoreEntries& entries) {
    std::vector<Engine::StoreBackend::Change> changes;
    for (const auto& [key, value] : entries)
        changes.push_back({key, &value});
    save.Save(changes, Engine::StoreBackend::When::Now);
    save.Flush();
}

/// A save as the game leaves it, in `folder`: with every entry in the file, or with the last ones still in its log,
/// as after a kill.
void WriteSave(const fs::path& folder, bool withLog) {
    const TemporaryFolder making;
    const fs::path save = making.Path() / "save.db";
    {
        const auto backend = Engine::OpenSaveFile(save);
        StoreEntries first = Progress(1);
        for (int number = 1; number <= 40; ++number)
            first.emplace(LeftoverKey(number), number);
        Commit(*backend, first);
    }
    const auto backend = Engine::OpenSaveFile(save);
    if (withLog) {
        // The last fifth of the entries again, changed, on pages of their own.
        StoreEntries later = Progress(2);
        later.erase(later.begin(), later.lower_bound("Progress_04000"));
        Commit(*backend, later);
        ASSERT_GT(fs::file_size(save.string() + "-wal"), 0u);
    }
    for (const std::string ending : {"", "-wal"})
        if (fs::exists(save.string() + ending) && (withLog || ending.empty()))
            fs::copy_file(save.string() + ending, folder / ("save.db" + ending));
}

/// The player's entries as they are in `entries`.
StoreEntries ProgressIn(const StoreEntries& entries) {
    StoreEntries progress;
    for (const auto& [key, value] : entries)
        if (key.starts_with("Progress_"))
            progress.insert({key, value});
    return progress;
}

/// Damages the first leaf of the save file that holds a key that begins with `key` (an entry may lie on a page that
/// leads to others, too), where no read gets past it.
void DamageLeaf(const fs::path& save, std::string_view key) {
    std::fstream file(save, std::ios::in | std::ios::out | std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    file.seekp(static_cast<std::streamoff>(LeafHolding(bytes, key)));
    file.put(char(0xff));
}

/// Leaves of the save only the copy that a launch keeps of it.
void LeaveOnlyTheCopy(const fs::path& save) {
    Engine::Log::Capture([](Engine::Log::Channel, std::string_view, const Engine::Object*) {});
    Engine::OpenSaveFile(save).reset();
    Engine::Log::Capture({});
    for (const std::string ending : {"", "-wal"})
        fs::remove(save.string() + ending);
}

/// Where in the game's life the store meets something to mend, and what was done to the save for it.
struct Case {
    const char* name;
    /// Done to the files before the game starts.
    std::function<void(const fs::path& save)> before;
    /// Done while the game is stopped between opening its save and its first frame.
    std::function<void(const fs::path& save)> whilePlaying;
    /// What the game must log as it mends, so that the case is what it says.
    const char* mend;
    /// At most this many of the player's entries can be lost to the damage itself.
    std::ptrdiff_t unreadable;
};

void PrintTo(const Case& thatCase, std::ostream* out) {
    *out << thatCase.name;
}

const Case cases[] = {
    {"ALaunchThatRepairs", [](const fs::path& save) { DamageLeaf(save, "Progress_030"); }, {}, "is damaged", 12},
    // The launch deletes the leftover pieces, and so its first commit reads their page again.
    {"ACommitThatRepairs",
     {},
     [](const fs::path& save) { DamageLeaf(save, "EQUIPMENT_Sword_"); },
     "is damaged (database disk image is malformed)",
     0},
    // No commit reads that page, but the check at the close does.
    {"ACloseThatRepairs",
     {},
     [](const fs::path& save) { DamageLeaf(save, "Progress_030"); },
     "is damaged (found as the game closed it)",
     0},
    {"WritingARemovedSaveAgain", {}, [](const fs::path& save) { fs::remove(save); }, "was removed", 0},
    // As a player who removes the save between launches leaves it.
    {"PuttingTheCopyInPlace", &LeaveOnlyTheCopy, {}, "is missing", 0},
};

/// The real game, killed with SIGKILL at each call that creates, moves, links, removes, truncates or syncs a file
/// beside its save, one launch for each call; after each kill the game is launched again. Every entry that the mend
/// kept, and that some file in the folder still held after the kill, must be in the save then, and what that launch
/// tells the player of a loss must be true (`ExpectKept`). The short form kills at every call that
/// creates, moves, links or removes a file, and at every fourth of the others. The long form, PAVRO_FILE_KILLS=all,
/// kills at every call, and where a kill left a save half put in place, kills the launch after it in turn at each of
/// the calls that it makes as it finishes or undoes that.
class FileCallKills : public testing::TestWithParam<std::tuple<Case, bool>> {
protected:
    const Case& TheCase() const { return std::get<0>(GetParam()); }
    bool WithLog() const { return std::get<1>(GetParam()); }

    /// What the library preloaded into the game needs, to count the calls into `trace` and kill the game at `call`
    /// (never, for 0), and, `whilePlaying`, to stop it for the case to change the save.
    std::vector<std::string> Shim(long call, const fs::path& trace, bool whilePlaying) const {
        std::vector<std::string> environment = {
            "LD_PRELOAD=" + Beside("libpavro_file_kills.so").string(),
            "PAVRO_KILL_FOLDER=" + fs::canonical(game.Path()).string(),
            "PAVRO_KILL_TRACE=" + trace.string(),
        };
        if (whilePlaying)
            environment.push_back("PAVRO_KILL_STOP_IN=" + ContentFolder().string());
        if (call > 0)
            environment.push_back(fmt::format("PAVRO_KILL_AT={}", call));
        fs::remove(trace);
        return environment;
    }

    /// Makes the folder `to` hold the files that `from` holds, and nothing else.
    static void CopyFiles(const fs::path& from, const fs::path& to) {
        fs::remove_all(to);
        fs::create_directory(to);
        for (const fs::directory_entry& file : fs::directory_iterator(from))
            if (file.is_regular_file())
                fs::copy_file(file.path(), to / file.path().filename());
    }

    void Restore(const fs::path& files) const { CopyFiles(files, game.Path()); }

    /// Plays on a fresh copy of the save, with the case's damage, killed at `call` (or never, for 0).
    Ending PlayAndKill(long call) const {
        Restore(pristine.Path());
        if (TheCase().before)
            TheCase().before(save);
        return RunGame(save, 60, Shim(call, trace, true), [&] {
            if (TheCase().whilePlaying)
                TheCase().whilePlaying(save);
        });
    }

    /// Launches the game after a kill, itself killed at `call` of its own unless that is 0, and counting its calls
    /// into `relaunchTrace`; `launchCalls` becomes the number of those that came before its first frame.
    Ending Relaunch(long call = 0) {
        launchCalls = 0;
        return RunGame(save, 2, Shim(call, relaunchTrace, true),
                       [&] { launchCalls = std::ssize(Traced(relaunchTrace)); });
    }

    /// What a kill left in the game's folder: each file as a launch reads it, and what a launch on them tells.
    AfterKill Look() const { return {Readable(game.Path()), OpenAll(game.Path())}; }

    /// After the kill described by `what`, and the launch that followed it, which ended as `relaunch`: every entry of
    /// `kept` that some file held after the kill, as `after` says, is in the save, and a notice that tells the player
    /// that part of the save may be lost is true. It is where the case itself loses part, where the save lacks an
    /// entry of `kept`, or where no file but the copy of the last sound save (which may be old) held all of `kept`,
    /// read whole: the launch cannot know what the kill cost. Tells whether all of that holds.
    bool ExpectKept(const StoreEntries& kept, const AfterKill& after, const Ending& relaunch,
                    const std::string& what) const {
        if (!relaunch.Exited()) {
            ADD_FAILURE() << what << ", the next launch failed:\n" << relaunch.output;
            return false;
        }
        const StoreEntries found = ProgressIn(Saved(save));
        const auto holds = [&](const StoreEntries& entries, const auto& entry) {
            const auto there = entries.find(entry.first);
            return there != entries.end() && there->second == entry.second;
        };
        // An entry that no file holds after the kill, as one of a removed save that was not written again yet, is
        // lost to the kill.
        std::vector<std::string> lost;
        for (const auto& entry : kept)
            if (!holds(found, entry) &&
                std::ranges::any_of(after.left, [&](const Left& file) { return holds(file.entries, entry); }))
                lost.push_back(entry.first);
        EXPECT_TRUE(lost.empty()) << what << ", " << lost.size() << " of " << kept.size()
                                  << " entries that the files held were lost, such as " << lost.front()
                                  << "; the files held " << Described(after.left) << "\n"
                                  << relaunch.output;

        bool noticeTrue = true;
        if (SaysLoss(after.told.notices)) {
            const bool lacks = std::ranges::any_of(kept, [&](const auto& entry) { return !holds(found, entry); });
            const bool held = std::ranges::any_of(after.left, [&](const Left& file) {
                return file.name != "save.db.copy" && !file.saysLoss &&
                       std::ranges::all_of(kept, [&](const auto& entry) { return holds(file.entries, entry); });
            });
            noticeTrue = caseLoses || lacks || !held;
            EXPECT_TRUE(noticeTrue) << what << ", the next launch says that part of the save may be lost, while "
                                    << Described(after.left) << " held all of it, and the save holds all of it\n"
                                    << relaunch.output;
        }
        EXPECT_TRUE(after.told.missingKept.empty())
            << what << ", the next launch names " << fmt::format("{}", fmt::join(after.told.missingKept, ", "))
            << " as kept, which is not there\n"
            << relaunch.output;
        return lost.empty() && noticeTrue && after.told.missingKept.empty();
    }

    /// Each file, with how many of the player's entries it held, read alone.
    static std::string Described(const std::vector<Left>& left) {
        std::vector<std::string> files;
        for (const Left& file : left)
            files.push_back(
                fmt::format("{} ({}{})", file.name, ProgressIn(file.entries).size(), file.saysLoss ? ", in part" : ""));
        return fmt::format("{}", fmt::join(files, ", "));
    }

    /// True when the folder holds what a copy of the game killed while it put a save in place leaves: no save, or a
    /// new one beside it. The launch after it has to finish or undo that, and is killed in turn.
    static bool IsUnfinished(const fs::path& files) {
        if (!fs::exists(files / "save.db"))
            return true;
        return std::ranges::any_of(fs::directory_iterator(files), [](const fs::directory_entry& file) {
            return file.path().filename().string().find(".new") != std::string::npos;
        });
    }

    /// The calls that a trace lists, one a line.
    static std::vector<std::string> Traced(const fs::path& trace) {
        std::vector<std::string> calls;
        std::ifstream file(trace);
        for (std::string line; std::getline(file, line);)
            calls.push_back(line);
        return calls;
    }

    static bool IsLongForm() {
        return std::getenv("PAVRO_FILE_KILLS") && std::string_view(std::getenv("PAVRO_FILE_KILLS")) == "all";
    }

    /// Whether the short form kills at that call: every one that creates, moves, links or removes a file, and every
    /// fourth.
    static bool IsChosen(const std::vector<std::string>& calls, long call) {
        if (IsLongForm() || call % 4 == 0)
            return true;
        for (const std::string_view name :
             {" open", " creat", " fopen", " mkdir", " rename", " link", " unlink", " remove", " symlink"})
            if (calls[call - 1].find(name) != std::string::npos)
                return true;
        return false;
    }

    const TemporaryFolder pristine;
    const TemporaryFolder traces;
    const fs::path trace = traces.Path() / "trace";
    const fs::path relaunchTrace = traces.Path() / "relaunch";
    const TemporaryFolder game;
    const fs::path save = game.Path() / "save.db";
    long launchCalls = 0;
    /// The case itself tells the player that part of the save may be lost.
    bool caseLoses = false;
};

TEST_P(FileCallKills, KeepWhatTheMendCouldRead) {
    WriteSave(pristine.Path(), WithLog());
    Restore(pristine.Path());
    if (TheCase().before)
        TheCase().before(save);
    caseLoses = SaysLoss(OpenAll(game.Path()).notices);

    // Once through without a kill: what the mend keeps, and the calls to kill at.
    const Ending played = PlayAndKill(0);
    ASSERT_TRUE(played.Exited()) << played.output;
    ASSERT_NE(played.output.find(TheCase().mend), std::string::npos) << played.output;
    const std::vector<std::string> calls = Traced(trace);
    ASSERT_FALSE(calls.empty());
    const Ending relaunched = Relaunch();
    ASSERT_TRUE(relaunched.Exited()) << relaunched.output;
    const StoreEntries kept = ProgressIn(Saved(save));
    const StoreEntries progress = ProgressIn(Saved(pristine.Path() / "save.db"));
    const auto unkept = std::ranges::count_if(progress, [&](const auto& entry) {
        const auto found = kept.find(entry.first);
        return found == kept.end() || found->second != entry.second;
    });
    ASSERT_LE(unkept, TheCase().unreadable)
        << "without a kill, the mend loses entries:\n"
        << played.output << relaunched.output << fmt::format("{}", fmt::join(calls, "\n"));

    const TemporaryFolder afterKill;
    int kills = 0;
    int killsAfterKills = 0;
    for (long call = 1; call <= std::ssize(calls); ++call) {
        if (!IsChosen(calls, call))
            continue;
        const std::string what = "killed at " + calls[call - 1];
        ++kills;
        EXPECT_TRUE(PlayAndKill(call).Killed()) << "not " << what << ": the calls differ from one launch to the next";
        const AfterKill after = Look();
        CopyFiles(game.Path(), afterKill.Path());
        // In the long form, the launch that finishes what the kill left, once it does so unkilled, is killed at each
        // of the calls that it makes before its first frame.
        if (!ExpectKept(kept, after, Relaunch(), what) || !IsLongForm() || !IsUnfinished(afterKill.Path()))
            continue;
        const std::vector<std::string> relaunchCalls = Traced(relaunchTrace);
        for (long again = 1; again <= launchCalls; ++again) {
            const std::string bothWhat = what + ", and the launch after it at " + relaunchCalls[again - 1];
            Restore(afterKill.Path());
            killsAfterKills += Relaunch(again).Killed();
            const AfterKill afterAgain = Look();
            ExpectKept(kept, afterAgain, RunGame(save, 2, {}), bothWhat);
        }
    }
    fmt::print("Killed at {} of {} calls, and {} times in the launch after a kill.\n", kills, calls.size(),
               killsAfterKills);
}

// A folder that the launch makes lasts across a power cut only once the one that holds it is synced, before the save
// is written into it.
TEST(FileCalls, ANewFolderOfTheSaveIsSyncedInTheOneThatHoldsIt) {
    const TemporaryFolder folder;
    const fs::path top = fs::canonical(folder.Path());
    const TemporaryFolder traces;
    const fs::path trace = traces.Path() / "trace";
    const Ending ending = RunGame(top / "a/b/save.db", 1,
                                  {"LD_PRELOAD=" + Beside("libpavro_file_kills.so").string(),
                                   "PAVRO_KILL_FOLDER=" + top.string(), "PAVRO_KILL_TRACE=" + trace.string()});
    ASSERT_TRUE(ending.Exited()) << ending.output;
    std::vector<std::string> calls;
    std::ifstream file(trace);
    for (std::string line; std::getline(file, line);)
        calls.push_back(line.substr(line.find(' ') + 1));
    // The first call of that name on that path, after all of the others.
    const auto at = [&](std::string_view name, const fs::path& path) {
        return std::ranges::find_if(calls,
                                    [&](const std::string& call) {
                                        return call.starts_with(name) && call.ends_with(" " + path.string());
                                    }) -
               calls.begin();
    };
    const std::vector<std::ptrdiff_t> order = {at("mkdir", top / "a"), at("fsync", top), at("mkdir", top / "a/b"),
                                               at("fsync", top / "a"), at("open", top / "a/b/save.db.new")};
    EXPECT_TRUE(std::ranges::is_sorted(order) && order.back() < std::ssize(calls))
        << fmt::format("{}", fmt::join(calls, "\n"));
}

INSTANTIATE_TEST_SUITE_P(, FileCallKills, testing::Combine(testing::ValuesIn(cases), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithALog" : "WithoutALog");
                         });

}
}
