#include "FrameTimes.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "kit/Files.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <numeric>
#include <thread>

using Engine::Store;

namespace StoreBench {

/// The commit at the end of a frame of play, on a save file of the size that a player's grows to: the coins change, and
/// one of the other entries; and the same on a save of 50,000 entries. It runs on the disk that holds the temporary
/// folder, which should be a real one: the frame hands its changes to the save's writer, which writes them about once
/// a second, and the frame's part must not wait for it. The frames come every 2 ms, so that the writer writes a few
/// times while they run. The counters are in microseconds, but for `over_1ms`, the number of frames that took longer.
void CommitFrame(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const Testing::TemporaryFolder folder;
    Store::Open(Engine::OpenSaveFile(folder.Path() / "save.db"));
    for (int entry = 0; entry < entries; ++entry)
        Store::SetString(fmt::format("EQUIPMENT_Weapon_{}_LEVEL", entry), "a value of some length");
    Store::Commit();

    std::vector<double> times;
    int frame = 0;
    const auto begun = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::this_thread::sleep_until(begun + frame * std::chrono::milliseconds(2));
        const auto start = std::chrono::steady_clock::now();
        Store::SetFloat("Coins_FLOAT_SV_VALUE", static_cast<float>(frame));
        Store::SetInt(fmt::format("EQUIPMENT_Weapon_{}_LEVEL", frame % entries), frame);
        Store::Commit();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++frame;
    }
    state.counters["median"] = Bench::Percentile(times, 0.5);
    state.counters["mean"] = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    state.counters["p99"] = Bench::Percentile(times, 0.99);
    state.counters["p999"] = Bench::Percentile(times, 0.999);
    state.counters["worst"] = *std::ranges::max_element(times);
    state.counters["over_1ms"] =
        static_cast<double>(std::ranges::count_if(times, [](double time) { return time > 1000; }));
    Store::Open(Engine::MakeMemoryBackend());
}
BENCHMARK(CommitFrame)->Arg(500)->Arg(50'000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(5'000);

}
