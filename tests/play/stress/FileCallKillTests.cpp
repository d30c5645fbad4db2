#include "engine/loop/BuildInfo.h"
#include "engine/loop/Log.h"
#include "engine/storage/StoreBackend.h"
#include "kit/Files.h"
#include "kit/SaveFiles.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Engine::StoreEntries;

/// A program that lies beside this one in the build.
fs::path Beside(std::string_view name) {
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

fs::path ContentFolder() {
    return fs::canonical(fs::path(Engine::BuildInfo::SourceFolder()) / "content");
}

/// How a launch of the game ended, and what it printed.
struct Ending {
    int status = 0;
    std::string output;

    bool Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    bool Exited() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

/// Runs the real game, headless, on `save` with `environment` added to this program's own. When the game stops itself
/// (SIGSTOP), `whileStopped` runs before the game is let go on.
Ending RunGame(const fs::path& save, int frames, const std::vector<std::string>& environment,
               const std::function<void()>& whileStopped = {}) {
    const TemporaryFolder output;
    const fs::path printed = output.Path() / "printed";
    std::vector<std::string> words = {Beside("pavro"),        "--headless", "--seed",        "1",      "--frames",
                                      std::to_string(frames), "--content",  ContentFolder(), "--save", save};
    std::vector<std::string> variables = environment;
    // Under the sanitizers, the libraries that the game loads do not free everything.
    variables.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("ASAN_OPTIONS="))
            variables.emplace_back(*variable);
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t game = 0;
    const int failure =
        posix_spawn(&game, words[0].c_str(), &actions, nullptr, pointers(words).data(), pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0)
        throw std::runtime_error(fmt::format("Cannot start {}: {}", words[0], std::strerror(failure)));

    Ending ending;
    while (waitpid(game, &ending.status, WUNTRACED) == game && WIFSTOPPED(ending.status)) {
        if (whileStopped)
            whileStopped();
        kill(game, SIGCONT);
    }
    ending.output = output.Read("printed");
    return ending;
}

/// What a launch finds in the save, read from a copy of it.
StoreEntries Saved(const fs::path& save) {
    const TemporaryFolder copy;
    for (const std::string ending : {"", "-wal"})
        if (fs::exists(save.string() + ending))
            fs::copy_file(save.string() + ending, copy.Path() / ("save.db" + ending));
    return Engine::OpenSaveFile(copy.Path() / "save.db")->Load();
}

/// What a launch could read of each save file that lies in `folder`, whatever its name: the save itself, one being
/// written and one kept aside, each with its log or journal. It is what a kill leaves of the player's progress.
std::vector<StoreEntries> Readable(const fs::path& folder) {
    // What the store says of the files is for the launch after the kill to say.
    Engine::Log::Capture([](Engine::Log::Channel, std::string_view, const Engine::Object*) {});
    std::vector<StoreEntries> readable;
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        const std::string name = file.path().filename();
        if (!file.is_regular_file() || name.ends_with("-wal") || name.ends_with("-journal") || name.ends_with("-shm"))
            continue;
        const TemporaryFolder copy;
        for (const std::string ending : {"", "-wal", "-journal"})
            if (fs::exists(file.path().string() + ending))
                fs::copy_file(file.path().string() + ending, copy.Path() / ("save.db" + ending));
        try {
            readable.push_back(Engine::OpenSaveFile(copy.Path() / "save.db")->Load());
        } catch (const std::runtime_error&) {
        }
    }
    Engine::Log::Capture({});
    return readable;
}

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
    save.Save(changes, true);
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
};

/// The real game, killed with SIGKILL at each call that creates, moves, links, removes, truncates or syncs a file
/// beside its save, one launch for each call; after each kill the game is launched again. Every entry that the mend
/// kept, and that some file in the folder still held after the kill, must be in the save then, or that launch must
/// have named the save to the player, as the store does with each notice. The short form kills at every call that
/// moves, links or removes a file, and at every fourth of the others. The long form, PAVRO_FILE_KILLS=all, kills at
/// every call, and where a kill left a save half put in place, kills the launch after it in turn at each of the calls
/// that it makes as it finishes or undoes that.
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

    /// After the kill described by `what`, and the launch that followed it, which ended as `relaunch`: every entry of
    /// `kept` that some file held after the kill, as `left` says, is in the save, or the launch named the save. Tells
    /// whether it was.
    bool ExpectKept(const StoreEntries& kept, const std::vector<StoreEntries>& left, const Ending& relaunch,
                    const std::string& what) const {
        if (!relaunch.Exited()) {
            ADD_FAILURE() << what << ", the next launch failed:\n" << relaunch.output;
            return false;
        }
        const StoreEntries found = ProgressIn(Saved(save));
        // An entry that no file holds after the kill, as one of a removed save that was not written again yet, is
        // lost to the kill.
        std::size_t lost = 0;
        for (const auto& [key, value] : kept) {
            const auto holds = [&](const StoreEntries& entries) {
                const auto entry = entries.find(key);
                return entry != entries.end() && entry->second == value;
            };
            lost += !holds(found) && std::ranges::any_of(left, holds);
        }
        const bool told = relaunch.output.find(save.string()) != std::string::npos;
        EXPECT_TRUE(lost == 0 || told)
            << what << ", " << lost << " of " << kept.size()
            << " entries that the files held were lost, and the next launch said nothing of it";
        return lost == 0 || told;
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

    /// Whether the short form kills at that call: every one that moves, links or removes a file, and every fourth.
    static bool IsChosen(const std::vector<std::string>& calls, long call) {
        if (IsLongForm() || call % 4 == 0)
            return true;
        for (const std::string_view name : {" rename", " link", " unlink", " remove", " symlink"})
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
};

TEST_P(FileCallKills, KeepWhatTheMendCouldRead) {
    WriteSave(pristine.Path(), WithLog());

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
        const std::vector<StoreEntries> left = Readable(game.Path());
        CopyFiles(game.Path(), afterKill.Path());
        // In the long form, the launch that finishes what the kill left, once it does so unkilled, is killed at each
        // of the calls that it makes before its first frame.
        if (!ExpectKept(kept, left, Relaunch(), what) || !IsLongForm() || !IsUnfinished(afterKill.Path()))
            continue;
        const std::vector<std::string> relaunchCalls = Traced(relaunchTrace);
        for (long again = 1; again <= launchCalls; ++again) {
            const std::string bothWhat = what + ", and the launch after it at " + relaunchCalls[again - 1];
            Restore(afterKill.Path());
            killsAfterKills += Relaunch(again).Killed();
            const std::vector<StoreEntries> leftAgain = Readable(game.Path());
            ExpectKept(kept, leftAgain, RunGame(save, 2, {}), bothWhat);
        }
    }
    fmt::print("Killed at {} of {} calls, and {} times in the launch after a kill.\n", kills, calls.size(),
               killsAfterKills);
}

INSTANTIATE_TEST_SUITE_P(, FileCallKills, testing::Combine(testing::ValuesIn(cases), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithALog" : "WithoutALog");
                         });

}
}
