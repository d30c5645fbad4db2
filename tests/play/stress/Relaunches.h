// What the every-moment hunts share: the save as text, the frames to try, the copies of a game forked at them and
// launched again after a quit, and the report of what broke the rule.
#pragma once

#include "kit/Files.h"
#include "kit/TestApp.h"

#include <map>
#include <set>
#include <sys/types.h>

namespace Testing {

/// Entries of the save, or of anything else that a copy writes down, as text by key.
using Entries = std::map<std::string, std::string>;

/// Every entry of the save, as text.
Entries SaveNow();

/// Whether what a key holds passes for what was due, a missing entry given as "-".
using SameRule = std::function<bool(const std::string& key, const std::string& is, const std::string& was)>;

/// "key: is (expected was)" for each key on which the two differ by `isSame` (by default, unless they are equal), a
/// missing one shown as "-"; `ignored` keys are passed over.
std::vector<std::string> Differences(const Entries& is, const Entries& expected,
                                     const std::function<bool(const std::string& key)>& ignored = {},
                                     const SameRule& isSame = {});

/// How a hunt is asked for, from PAVRO_EVERY_MOMENT: without it, the short form, which kills, and closes too when
/// `closesInShort`.
struct HuntForm {
    explicit HuntForm(bool closesInShort = false);

    bool isShort = true;
    bool kills = true;
    bool closes = false;
};

/// Frames of a run of `count` frames to quit at: around each frame at which `changes` holds, from `before` frames
/// before it to `around - 1` after it; and every `spread`th frame.
std::vector<int> FramesToTry(int count, const std::function<bool(int frame)>& changes, int before, int around,
                             int spread);

/// Each hunt runs as this many tests, which CTest spreads over the cores. Each plays both passes of the run, and quits
/// at its share of the frames to try: the copies launched again after a quit, and not the passes, are most of a hunt's
/// time.
inline constexpr int huntShards = 3;

/// The frames of `plan` that the shard `shard` tries: every `huntShards`th of them, from its `shard`th on. Together the
/// shards try each frame of the plan once.
std::vector<int> ShardOf(const std::vector<int>& plan, int shard);

/// Copies of a running game, each forked between two frames and launched again after a kill or a close, which write
/// down what they then hold.
class Relaunches {
public:
    /// What one copy held after its relaunch.
    struct Note {
        std::string screen;
        std::vector<std::string> errors;
        /// By name: "save", and whatever else the hunt writes down.
        std::map<std::string, Entries> sets;
    };

    struct Done {
        int frame;
        bool isKilled;
        Note note;
    };

    /// At most `jobs` copies run at once. With `isSeededAnew`, each copy launches again with random numbers of its own,
    /// as a launch of the game has; else with those of the first launch.
    explicit Relaunches(int jobs, bool isSeededAnew = false) : jobs(jobs), isSeededAnew(isSeededAnew) {}
    Relaunches(const Relaunches&) = delete;
    Relaunches& operator=(const Relaunches&) = delete;

    /// Forks the game as it stands after `frame`. The copy quits (a kill loses what the game writes as it quits), runs
    /// `relaunch` on its next launch, which gives what it then holds, writes that down and ends; the game itself goes
    /// on at once.
    void Fork(TestApp& game, int frame, bool isKilled, const std::function<Note(TestApp&)>& relaunch);
    /// Plays the run again on `game` with `play`, and forks a copy at each frame of `plan`, after a kill, a close or
    /// both as `form` asks. `differs` tells, after each frame, how the game stands apart from the first pass at that
    /// frame, if it does: then the test fails, and nothing more is forked.
    void PlayAgain(TestApp& game, const HuntForm& form, const std::vector<int>& plan,
                   const std::function<std::string(int frame)>& differs, const std::function<void()>& play,
                   const std::function<Note(TestApp&)>& relaunch);
    /// Waits for every copy, and gives what each held, in the order in which they ended.
    const std::vector<Done>& Finish();

private:
    struct Try {
        int frame;
        bool isKilled;
        std::filesystem::path note;
    };

    void WaitForOne();

    int jobs;
    bool isSeededAnew;
    /// In a copy, where the listener of the frame that it was forked at still runs.
    bool isCopy = false;
    std::map<pid_t, Try> running;
    std::vector<Done> done;
    TemporaryFolder folder;
};

/// The faults of one hunt, grouped by what broke, with where each was met; and what is known to break and still open,
/// which is counted and fails nothing. Written into the folder PAVRO_EVERY_MOMENT_REPORT (every-moment), one file for
/// each shard of a hunt, named after its test, which each writes anew: the shards run at once.
class HuntReport {
public:
    void Fault(const std::string& what, const std::string& where) { faults[what].push_back(where); }
    void Known(std::string_view open) { ++known[std::string(open)]; }
    /// Writes the report, and fails the test once for each kind of fault.
    void Finish(std::string_view hunt, std::size_t launches);

private:
    std::map<std::string, std::vector<std::string>> faults;
    std::map<std::string, int> known;
};

}
