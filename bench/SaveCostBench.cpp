// What the save costs the frame and the disk in play: a battle and a puzzle left alone, each for minutes of game time,
// paced as the window paces them, with the save on disk and with the memory backend. A run of minutes is what shows the
// rare frames that wait for the disk, so the minutes are a setting: PAVRO_SAVE_BENCH_MINUTES (half a minute each by
// default; docs/performance.md says how long its figures ran). The save goes into the temporary folder (TMPDIR), which
// should be on the disk to measure.
//
// Each frame is timed on the clock, as the player waits for it, and so is the frame's part of the commit: from the
// start of `Store::Commit` (its `OnCommitting`, whose first listener this is) to the first frame step after it. Bytes
// are the kernel's count for the process (`/proc/self/io`), syncs this program's own count of the calls
// (SyncCounter.cpp); allocations are those of the frame's thread. On a busy machine many frames are late whatever the
// save does, so `over_16.7ms_for_the_commit` counts those that would have been in time but for their commit, and the
// two backends are best run at once, in two processes, so that the machine's load falls on both alike.
#include "Battlefield.h"
#include "FrameTimes.h"
#include "SyncCounter.h"
#include "engine/loop/FrameSteps.h"
#include "engine/object/Event.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "kit/AllocationCounter.h"
#include "kit/Files.h"

#include <array>
#include <benchmark/benchmark.h>
#include <bit>
#include <chrono>
#include <ctime>
#include <numeric>
#include <thread>

namespace SaveCostBench {

using Clock = std::chrono::steady_clock;
using Engine::Store;

constexpr int framesPerSecond = 60;
constexpr int warmUpFrames = 5 * framesPerSecond;

double Minutes() {
    const char* minutes = std::getenv("PAVRO_SAVE_BENCH_MINUTES");
    return minutes ? std::max(std::strtod(minutes, nullptr), 0.02) : 0.5;
}

double Milliseconds(Clock::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// The frame's part of each commit, in microseconds.
class CommitTimes {
public:
    static inline CommitTimes* timing = nullptr;

    void Began() {
        began = Clock::now();
        inCommit = true;
    }

    /// The first step after the commit.
    static void Ended() {
        if (timing && std::exchange(timing->inCommit, false))
            timing->times.push_back(Milliseconds(Clock::now() - timing->began) * 1000);
    }

    std::vector<double> times;

private:
    Clock::time_point began;
    bool inCommit = false;
};

// Steps of a phase run in the order of their names, and this is the only step after the commit.
void AAfterTheCommit() {
    CommitTimes::Ended();
}
ENGINE_FRAME_STEP(FrameEnd, AAfterTheCommit);

/// Each entry as one text, to tell what a frame changed, and how many bytes it holds: its key and its value.
class EntrySizes {
public:
    /// The bytes of the entries that changed since the last call, deleted ones by their key.
    std::int64_t ChangedBytes() {
        std::map<std::string, std::string, std::less<>> now;
        std::int64_t changed = 0;
        for (std::string& key : Store::Keys()) {
            std::string value = Store::GetString(key, "\x01");
            std::size_t size = value.size();
            if (value == "\x01") {
                value = fmt::format("{}|{}", Store::GetInt(key, std::numeric_limits<int>::min()),
                                    std::bit_cast<std::uint32_t>(Store::GetFloat(key, -0.f)));
                size = 4;
            }
            const auto was = entries.find(key);
            if (was == entries.end() || was->second != value)
                changed += static_cast<std::int64_t>(key.size() + size);
            now.emplace(std::move(key), std::move(value));
        }
        for (const auto& [key, value] : entries)
            if (!now.contains(key))
                changed += static_cast<std::int64_t>(key.size());
        entries = std::move(now);
        return changed;
    }

    std::size_t Count() const { return entries.size(); }

private:
    std::map<std::string, std::string, std::less<>> entries;
};

enum class Backend { Disk, Memory };

/// Where the save goes, opened anew at each launch of a game.
class SaveFor {
public:
    explicit SaveFor(Backend backend) : backend(backend) {}

    void Open() const {
        Store::Open(backend == Backend::Disk ? Engine::OpenSaveFile(folder.Path() / "save.db")
                                             : Engine::MakeMemoryBackend());
        Store::OnCommitting().Add([] {
            if (CommitTimes::timing)
                CommitTimes::timing->Began();
        });
    }

private:
    Backend backend;
    Testing::TemporaryFolder folder;
};

/// Plays `game` for the minutes asked, each frame begun 1/60 s after the last as a window's are (or at once after one
/// that took longer), with `beforeFrame` before each, and reports what the frames and the save cost.
void PlayPaced(benchmark::State& state, Testing::Game& game, const std::function<void(int frame)>& beforeFrame) {
    constexpr auto period = std::chrono::nanoseconds(1'000'000'000 / framesPerSecond);
    const int timedFrames = static_cast<int>(Minutes() * 60 * framesPerSecond);
    Bench::Syncs::CountFrameThread();

    CommitTimes commits;
    commits.times.reserve(static_cast<std::size_t>(timedFrames));
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(timedFrames));
    double longestCpu = 0;
    std::size_t allocations = 0;
    int lateForTheCommit = 0;
    std::int64_t changedEachFrame = 0;
    std::int64_t changedEachSecond = 0;
    EntrySizes eachFrame, eachSecond;
    Bench::Syncs syncsBefore;
    Bench::Written writtenBefore;

    Clock::time_point next = Clock::now();
    for (int frame = 0; frame < warmUpFrames + timedFrames; ++frame) {
        const bool timed = frame >= warmUpFrames;
        if (frame == warmUpFrames) {
            CommitTimes::timing = &commits;
            eachFrame.ChangedBytes();
            eachSecond.ChangedBytes();
            syncsBefore = Bench::Syncs::SoFar();
            writtenBefore = Bench::Written::SoFar();
        }
        std::this_thread::sleep_until(next);
        const Clock::time_point start = Clock::now();
        next = start + period;

        beforeFrame(frame);
        const std::size_t commitsBefore = commits.times.size();
        const double cpuStart = ThreadSeconds();
        const Testing::AllocationCounter counter;
        game.Step();
        const std::size_t allocated = counter.Count();
        const double cpu = ThreadSeconds() - cpuStart;
        const double time = Milliseconds(Clock::now() - start);
        if (!timed)
            continue;

        allocations += allocated;
        if (frames.empty() || time > *std::ranges::max_element(frames))
            longestCpu = cpu * 1000;
        frames.push_back(time);
        // On a busy machine many frames are late whatever the save does; these were late for its commit alone.
        const double commit = commits.times.size() > commitsBefore ? commits.times.back() / 1000 : 0;
        lateForTheCommit += time > 1000.0 / 60 && time - commit <= 1000.0 / 60;
        // In the time that the frame leaves, as the frame's own figures are taken.
        changedEachFrame += eachFrame.ChangedBytes();
        if ((frame - warmUpFrames) % framesPerSecond == framesPerSecond - 1)
            changedEachSecond += eachSecond.ChangedBytes();
    }
    CommitTimes::timing = nullptr;
    const Bench::Syncs syncs = Bench::Syncs::SoFar() - syncsBefore;
    const Bench::Written written = Bench::Written::SoFar() - writtenBefore;

    const double minutes = static_cast<double>(frames.size()) / framesPerSecond / 60;
    const auto over = [&](double milliseconds) {
        return static_cast<double>(std::ranges::count_if(frames, [&](double time) { return time > milliseconds; }));
    };
    auto& counters = state.counters;
    counters["minutes"] = minutes;
    counters["over_16.7ms"] = over(1000.0 / 60);
    counters["over_33ms"] = over(1000.0 / 30);
    counters["over_16.7ms_for_the_commit"] = lateForTheCommit;
    counters["longest_ms"] = *std::ranges::max_element(frames);
    counters["longest_cpu_ms"] = longestCpu;
    counters["frame_median_ms"] = Bench::Percentile(frames, 0.5);
    counters["commit_median_us"] = Bench::Percentile(commits.times, 0.5);
    counters["commit_p99_us"] = Bench::Percentile(commits.times, 0.99);
    counters["commit_p99.9_us"] = Bench::Percentile(commits.times, 0.999);
    counters["commit_longest_us"] = *std::ranges::max_element(commits.times);
    counters["commit_s_per_10min"] =
        std::accumulate(commits.times.begin(), commits.times.end(), 0.0) / 1e6 / minutes * 10;
    counters["written_kb_per_min"] = static_cast<double>(written.bytes) / 1024 / minutes;
    counters["handed_kb_per_min"] = static_cast<double>(written.chars) / 1024 / minutes;
    counters["changed_kb_per_min"] = static_cast<double>(changedEachFrame) / 1024 / minutes;
    counters["changed_each_s_kb_per_min"] = static_cast<double>(changedEachSecond) / 1024 / minutes;
    counters["syncs_per_min"] = static_cast<double>(syncs.all) / minutes;
    counters["frame_thread_syncs"] = static_cast<double>(syncs.onFrameThread);
    counters["sync_wait_s"] = syncs.seconds;
    counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames.size());
    counters["entries"] = static_cast<double>(eachFrame.Count());
}

/// `Battle/1000` of HordeBench: a thousand enemies under fire, the prey circling, as long as it is asked.
void SaveCostBattle(benchmark::State& state, Backend backend) {
    const SaveFor save(backend);
    for (auto _ : state) {
        Testing::Game game("Main Menu", 1, [&save] { save.Open(); });
        Bench::OpenBattle(game, 1000);
        const Engine::Ref<Engine::SceneObject> player = PavroKit::SceneReferences::Player()->Owner();
        PlayPaced(state, game, [&](int frame) { player->SetPosition(Bench::PreyAt(frame)); });
    }
}

/// The waves of the Meadow (`content/levels/Meadow.asset.yaml`), in seconds, played one after the other and over again:
/// the shipped levels' waves last 20 to 50 s.
constexpr std::array waveSeconds{25, 30, 30, 35, 45};
/// Between two waves the steps after a wave wait 1.4 s (`WaveCompleteWaitModule`,
/// `content/levels/Level.template.yaml`), the least that they take; the time that the player spends at their offer and
/// shop is left out.
constexpr int pauseFrames = 84;

/// Plays the battle as the wave manager (`levels/waves/WaveSurvivorLevelManager`) plays its waves: each wave opens a
/// stretch as it starts, and its end closes it and goes at once, in one frame, with the wave that comes next. In every
/// wave but the first, halfway through, comes an offer of a level-up, which goes at once as it is drawn: the Meadow,
/// played through by the play tests' player, made four, inside its five waves. The battle goes on between the waves,
/// outside any stretch, as the steps after a wave gather what lies around and pay it at once.
class Waves {
public:
    /// Before `frame` of the timed play (negative while it warms up).
    void Before(int frame) {
        if (frame < 0)
            return;
        if (!inWave && frame == nextStart) {
            Store::BeginStretch();
            inWave = true;
            const int seconds = waveSeconds[static_cast<std::size_t>(wave) % waveSeconds.size()];
            end = frame + seconds * framesPerSecond;
            levelUp = wave % static_cast<int>(waveSeconds.size()) != 0 ? frame + seconds * framesPerSecond / 2 : -1;
        } else if (inWave && frame == levelUp) {
            Store::SaveNow();
        } else if (inWave && frame == end) {
            // A level's last wave ends with the level won, whose conclusion forgets the wave and goes at once too.
            Store::EndStretch();
            ++wave;
            if (const int next = wave % static_cast<int>(waveSeconds.size()); next != 0)
                Store::SetInt("WAVE_SURVIVOR_LEVEL_CURRENT_WAVE", next);
            else
                Store::Delete("WAVE_SURVIVOR_LEVEL_CURRENT_WAVE");
            Store::SaveNow();
            inWave = false;
            nextStart = frame + pauseFrames;
        }
    }

    /// The waves that ended.
    int Ended() const { return wave; }

private:
    int wave = 0;
    bool inWave = false;
    int nextStart = 0;
    int end = 0;
    int levelUp = -1;
};

/// The same battle as the game's waves play it (see `Waves`): inside a wave's stretch what the kills give waits, as a
/// relaunch plays the wave again from its start, until the wave ends or an offer goes at once.
void SaveCostWave(benchmark::State& state, Backend backend) {
    const SaveFor save(backend);
    for (auto _ : state) {
        Testing::Game game("Main Menu", 1, [&save] { save.Open(); });
        Bench::OpenBattle(game, 1000);
        const Engine::Ref<Engine::SceneObject> player = PavroKit::SceneReferences::Player()->Owner();
        Waves waves;
        PlayPaced(state, game, [&](int frame) {
            waves.Before(frame - warmUpFrames);
            player->SetPosition(Bench::PreyAt(frame));
        });
        state.counters["waves_ended"] = waves.Ended();
    }
}

/// The first section of the puzzle, left alone: nothing moves but its clock, which the section saves every frame.
void SaveCostIdlePuzzle(benchmark::State& state, Backend backend) {
    const SaveFor save(backend);
    for (auto _ : state) {
        Testing::Game game("Puzzle", 1, [&save] {
            save.Open();
            Store::SetInt("LATEST_LEVEL_INDEX", 0);
            Store::SetInt("LATEST_LEVEL_SECTION_INDEX", 0);
            Store::SetInt("LATEST_LEVEL_NUMBER", 1);
        });
        game.Step(2);
        PlayPaced(state, game, [](int) {});
    }
}

BENCHMARK_CAPTURE(SaveCostBattle, disk, Backend::Disk)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(SaveCostBattle, memory, Backend::Memory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(SaveCostWave, disk, Backend::Disk)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(SaveCostWave, memory, Backend::Memory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(SaveCostIdlePuzzle, disk, Backend::Disk)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(SaveCostIdlePuzzle, memory, Backend::Memory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}
