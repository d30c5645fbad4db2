/*
 * Quits a running game at many moments and gathers what each next launch holds. FramesToTry and
 * ShardOf choose the moments; PlayAgain replays the run and forks a copy of the process at each. A
 * copy relaunches, leaves its findings in a note file and exits, and the parent reads the note
 * once it has reaped the copy. Relaunches::Finish must come before the results are used, since
 * copies may still be running when the replay ends.
 */
#include "play/stress/Relaunches.h"

#include "engine/storage/Store.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {

using Engine::Store;

// The type of an entry is found by probing: a string unless the fallback comes back, then a float
// unless it is NaN, else an integer. The text keeps the type visible: 'abc' for a string, 1.5 for
// a float, 3i for an integer, so an entry that changes its type counts as a difference.
Entries SaveNow() {
    static constexpr std::string_view none = "\x01";
    Entries entries;
    for (const std::string& key : Store::Keys()) {
        if (std::string text = Store::GetString(key, none); text != none)
            entries[key] = fmt::format("'{}'", text);
        else if (const float value = Store::GetFloat(key, NAN); !std::isnan(value))
            entries[key] = fmt::format("{}", value);
        else
            entries[key] = fmt::format("{}i", Store::GetInt(key));
    }
    return entries;
}

// Goes through the keys of both sides, so an entry that only one of them has is compared too. With
// a=1i held, and a=2i and b=3i expected, it gives "a: 1i (expected 2i)" and "b: - (expected 3i)".
std::vector<std::string> Differences(const Entries& is, const Entries& expected,
                                     const std::function<bool(const std::string& key)>& ignored,
                                     const SameRule& isSame) {
    std::set<std::string> keys;
    for (const auto& [key, value] : is)
        keys.insert(key);
    for (const auto& [key, value] : expected)
        keys.insert(key);
    std::vector<std::string> differences;
    for (const std::string& key : keys) {
        if (ignored && ignored(key))
            continue;
        const auto a = is.find(key);
        const auto b = expected.find(key);
        const std::string held = a == is.end() ? "-" : a->second;
        const std::string was = b == expected.end() ? "-" : b->second;
        if (isSame ? !isSame(key, held, was) : held != was)
            differences.push_back(fmt::format("{}: {} (expected {})", key, held, was));
    }
    return differences;
}

// "close" asks for closes alone and "kill" for kills alone; any other value, even an empty one,
// asks for both. `closesInShort` counts only when the variable is not set.
HuntForm::HuntForm(bool closesInShort) {
    const char* how = std::getenv("PAVRO_EVERY_MOMENT");
    isShort = !how;
    kills = isShort || std::string_view(how) != "close";
    closes = isShort ? closesInShort : std::string_view(how) != "kill";
}

// The set drops frames that overlapping ranges share and puts the rest in ascending order, which
// PlayAgain relies on. With `count` 100, a change at frame 10, `before` 2, `around` 3 and `spread`
// 50, the result is 8 to 12 and 50. Frame `count` itself is never tried, and `spread` must not be
// zero.
std::vector<int> FramesToTry(int count, const std::function<bool(int frame)>& changes, int before, int around,
                             int spread) {
    std::set<int> frames;
    for (int frame = 1; frame < count; ++frame) {
        if (changes(frame))
            for (int next = std::max(1, frame - before); next < std::min(count, frame + around); ++next)
                frames.insert(next);
        if (frame % spread == 0)
            frames.insert(frame);
    }
    return {frames.begin(), frames.end()};
}

// A plan of 5, 8, 9, 20 gives shard 0 the frames 5 and 20, shard 1 the 8 and shard 2 the 9. The
// order is kept, and a plan shorter than the shard's number gives nothing.
std::vector<int> ShardOf(const std::vector<int>& plan, int shard) {
    std::vector<int> frames;
    for (std::size_t i = static_cast<std::size_t>(shard); i < plan.size(); i += huntShards)
        frames.push_back(plan[i]);
    return frames;
}

namespace {

// One record to a line, its fields parted by tabs. ReadNote gets the same note back only if names
// and keys hold no tab and no text holds a line break.
void WriteNote(const std::filesystem::path& path, const Relaunches::Note& note) {
    std::ofstream out(path);
    out << "screen\t" << note.screen << '\n';
    for (const std::string& error : note.errors)
        out << "error\t" << error << '\n';
    for (const auto& [name, entries] : note.sets)
        for (const auto& [key, value] : entries)
            out << "entry\t" << name << '\t' << key << '\t' << value << '\n';
}

Relaunches::Note ReadNote(const std::filesystem::path& path) {
    Relaunches::Note note;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        const std::string kind = line.substr(0, tab);
        const std::string rest = line.substr(tab + 1);
        if (kind == "screen") {
            note.screen = rest;
        } else if (kind == "error") {
            note.errors.push_back(rest);
        } else {
            // Both positions count within `rest`. "save", "coins" and "5i" parted by tabs become
            // sets["save"]["coins"] = "5i"; whatever follows the second of these tabs belongs to
            // the value.
            const auto second = rest.find('\t');
            const auto third = rest.find('\t', second + 1);
            note.sets[rest.substr(0, second)][rest.substr(second + 1, third - second - 1)] = rest.substr(third + 1);
        }
    }
    return note;
}

}

void Relaunches::Fork(TestApp& game, int frame, bool isKilled, const std::function<Note(TestApp&)>& relaunch) {
    // The game stands still here until a copy has ended and made room.
    while (running.size() >= static_cast<std::size_t>(jobs))
        WaitForOne();
    Try attempt{frame, isKilled, folder.Path() / fmt::format("{}-{}", frame, isKilled ? "kill" : "close")};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Still within the listener of the frame that it was forked at, which must not be destroyed.
        isCopy = true;
        game.NextLaunch().scene = {};
        // Each try gets a seed of its own that is the same on every run: at frame 7, 1015 for the
        // kill and 1014 for the close.
        if (isSeededAnew)
            game.NextLaunch().seed = 1000 + static_cast<std::uint64_t>(frame) * 2 + (isKilled ? 1 : 0);
        isKilled ? game.KillOnceWritten() : game.Restart();
        WriteNote(attempt.note, relaunch(game));
        // Leaves without destructors or exit handlers: the copy also inherited `folder`, whose
        // directory the parent and the other copies still use.
        _exit(0);
    }
    running.emplace(child, attempt);
}

void Relaunches::PlayAgain(TestApp& game, const HuntForm& form, const std::vector<int>& plan,
                           const std::function<std::string(int frame)>& differs, const std::function<void()>& play,
                           const std::function<Note(TestApp&)>& relaunch) {
    int frame = 0;
    auto next = plan.begin();
    bool isSame = true;
    game.afterEachFrame = [&] {
        // A copy plays its relaunch with this listener still set, and would otherwise fork copies
        // of its own.
        if (isCopy || !isSame)
            return;
        ++frame;
        if (const std::string how = differs(frame); !how.empty()) {
            ADD_FAILURE() << "the second pass went its own way at frame " << frame << ": " << how;
            isSame = false;
            return;
        }
        // `next` moves on only when its frame is met, so the plan must ascend: a frame already
        // passed would hold up all those after it.
        if (next != plan.end() && *next == frame) {
            ++next;
            if (form.kills)
                Fork(game, frame, true, relaunch);
            if (form.closes)
                Fork(game, frame, false, relaunch);
        }
    };
    play();
    // The listener refers to locals of this call, so it must not outlive it.
    game.afterEachFrame = nullptr;
}

void Relaunches::WaitForOne() {
    int status = 0;
    const pid_t child = wait(&status);
    if (child <= 0)
        return;
    // wait() reaps whichever child ends first, perhaps one that was not forked here; such a child
    // is passed over.
    const auto found = running.find(child);
    if (found == running.end())
        return;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the launch after frame " << found->second.frame << " ended with " << status;
    // The note is read even after a failed launch, so that each try has its entry in `done`.
    done.push_back({found->second.frame, found->second.isKilled, ReadNote(found->second.note)});
    running.erase(found);
}

const std::vector<Relaunches::Done>& Relaunches::Finish() {
    while (!running.empty())
        WaitForOne();
    return done;
}

void HuntReport::Finish(std::string_view hunt, std::size_t launches) {
    const char* folder = std::getenv("PAVRO_EVERY_MOMENT_REPORT");
    const std::filesystem::path path(folder ? folder : "every-moment");
    std::filesystem::create_directories(path);
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string name = fmt::format("{}.{}.txt", test.test_suite_name(), test.name());
    // Names of parameterized tests hold slashes, which the path would take for folders:
    // "A/B.C/0.txt" becomes "A-B.C-0.txt".
    std::ranges::replace(name, '/', '-');
    std::ofstream report(path / name);
    report << hunt << ": " << launches << " launches after a quit\n";
    for (const auto& [open, count] : known)
        report << count << " known and still open: " << open << '\n';
    // `where` has at least one element, as Fault makes a group only by adding a place to it;
    // front() below depends on that.
    for (const auto& [fault, where] : faults) {
        report << "\n" << where.size() << " times: " << fault << '\n';
        for (const std::string& at : where)
            report << "  " << at << '\n';
        ADD_FAILURE() << where.size() << " times: " << fault << "\n  first " << where.front();
    }
    report << '\n';
}

}
