#include "core/assets/InstanceKeys.h"
#include "engine/storage/Store.h"

#include <benchmark/benchmark.h>

using Engine::Store;
using PavroKit::InstanceKeys;

namespace InstanceKeysBench {

/// A save of 50,000 entries, a long-played one: the keys of the pieces that the player owns, which two lists name,
/// and many other entries, some of them texts.
void FillSave() {
    Store::DeleteAll();
    std::string bag, worn;
    for (int number = 1; number <= 16'000; ++number) {
        Store::SetInt(fmt::format("STORABLE_Whetstone_{}_QUANTITY", number), 2);
        Store::SetFloat(fmt::format("EQUIPMENT_Sword_{}_LEVEL", number), 3);
        Store::SetString(fmt::format("Level_{}_STATE", number), "Cleared");
        fmt::format_to(std::back_inserter(number % 2 ? bag : worn), "{}{}_{}", "Whetstone_", number, ",");
    }
    Store::SetString("INVENTORY_bag_CONTENT", bag);
    Store::SetString("EQUIPMENT_hero_CONTENT", worn);
    for (int number = 0; Store::Keys().size() < 50'000; ++number)
        Store::SetInt(fmt::format("STAT_{}", number), number);
}

/// What an instance that goes away asks, whether a saved list still names it: one named, and one not.
void InstanceKeysIsNamed(benchmark::State& state) {
    FillSave();
    int number = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(InstanceKeys::IsNamed(fmt::format("Whetstone_{}", 1 + number++ % 16'000)));
        benchmark::DoNotOptimize(InstanceKeys::IsNamed("Sword_17"));
    }
    Store::DeleteAll();
}
BENCHMARK(InstanceKeysIsNamed)->Unit(benchmark::kMicrosecond);

/// The launch's sweep of the keys of instances that no list names, on a save that holds 100,000 of them.
void InstanceKeysSweep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FillSave();
        for (int number = 20'000; number < 120'000; ++number)
            Store::SetInt(fmt::format("EQUIPMENT_Bow_{}_LEVEL", number), 1);
        state.ResumeTiming();
        InstanceKeys::Sweep({{"STORABLE_", "_QUANTITY"}, {"EQUIPMENT_", "_LEVEL"}});
    }
    Store::DeleteAll();
}
BENCHMARK(InstanceKeysSweep)->Unit(benchmark::kMillisecond)->Iterations(1);

}
