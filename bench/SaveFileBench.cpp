#include "engine/storage/StoreBackend.h"
#include "kit/Files.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Engine;

namespace SaveFileBench {

/// A save of that many entries, of the kinds and lengths that the game writes.
class Save {
public:
    explicit Save(int entries) {
        std::vector<std::pair<std::string, StoreValue>> values;
        for (int number = 0; number < entries; ++number) {
            if (number % 3 == 2)
                values.emplace_back(fmt::format("STORABLE_Whetstone_{}_QUANTITY", number), number);
            else if (number % 3 == 1)
                values.emplace_back(fmt::format("EQUIPMENT_Sword_{}_LEVEL", number), float(number) / 7);
            else
                values.emplace_back(fmt::format("EQUIPMENT_Sword_{}_RARITY", number), "Rare,Epic,Common");
        }
        std::vector<StoreBackend::Change> changes;
        for (const auto& [key, value] : values)
            changes.push_back({key, &value});
        OpenSaveFile(path)->Save(changes, Engine::StoreBackend::When::Now);
    }

    const std::filesystem::path& Path() const { return path; }

private:
    Testing::TemporaryFolder folder;
    std::filesystem::path path = folder.Path() / "save.db";
};

/// What a launch does with the save: take its lock, check the whole file, and read every entry.
void SaveFileOpen(benchmark::State& state) {
    const Save save(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenSaveFile(save.Path()));
}
BENCHMARK(SaveFileOpen)->Arg(500)->Arg(50'000)->Unit(benchmark::kMillisecond);

/// The two checks that SQLite offers, alone: the quick one leaves out the order of the keys.
void SaveFileCheck(benchmark::State& state, const char* check) {
    const Save save(static_cast<int>(state.range(0)));
    sqlite3* database = nullptr;
    sqlite3_open(save.Path().c_str(), &database);
    for (auto _ : state)
        if (sqlite3_exec(database, check, nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(database));
    sqlite3_close(database);
}
BENCHMARK_CAPTURE(SaveFileCheck, integrity, "PRAGMA integrity_check(1)")
    ->Arg(500)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveFileCheck, quick, "PRAGMA quick_check(1)")->Arg(500)->Arg(50'000)->Unit(benchmark::kMillisecond);

/// A frame's commit of a few changes, with the look at the file's name that finds a save removed under the game.
void SaveFileCommit(benchmark::State& state) {
    const Save save(500);
    const auto file = OpenSaveFile(save.Path());
    int frame = 0;
    for (auto _ : state) {
        const StoreValue coins(++frame), wave(frame % 7);
        file->Save({{{"Consumables/Coins", &coins}, {"WAVE_SURVIVOR_LEVEL_CURRENT_WAVE", &wave}}},
                   Engine::StoreBackend::When::Soon);
    }
}
BENCHMARK(SaveFileCommit)->Unit(benchmark::kMicrosecond);

}
