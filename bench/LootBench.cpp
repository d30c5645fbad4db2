#include "economy/Wallet.h"
#include "economy/loot/LootCollectorModule.h"
#include "economy/loot/LootData.h"
#include "economy/loot/LootHandler.h"
#include "engine/physics/Collider.h"
#include "kit/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace PavroKit;
using Loot::LootHandler;

namespace LootBench {

/// Claims of coins, dropped in one place and claimed by one collector: `perFrame` of them a frame (1 or 600), of coins
/// that the save keeps or not (1 or 0). What a claim costs on top of an unsaved one is the save's share: what it owes
/// while the coin flies. One iteration claims 600 and lets them arrive. `us_a_claim` times the claims alone;
/// `allocs_a_claim` counts the claims, their flights and arrivals, and the frames' commits.
void LootClaims(benchmark::State& state) {
    const int perFrame = static_cast<int>(state.range(0));
    auto options = Testing::WithWallet(
        {.files = {{"project.yaml", "{ scenes: [Field], layers: [Default, Loot] }"},
                   {"Field.scene.yaml", "children: []"},
                   {"Pickup.template.yaml",
                    "{ layer: Loot, components: [!Engine::SphereCollider { isTrigger: true }] }"},
                   {"loot/Coin.asset.yaml", "!PavroKit::Loot::LootData { lootPrefab: Pickup, scriptableFloatChange: "
                                            "[Consumables/Coins, 1] }"}},
         .hooks = {{Engine::StartupPhase::AfterFirstScene, &LootHandler::Initialize}}});
    if (state.range(1) == 0)
        options.files["Consumables/Coins.asset.yaml"] = "!PavroKit::Consumables::Consumable { autoSave: false }";
    Testing::TestApp app(options);
    const auto collector = app.Spawn<PavroActor>(R"(
components:
  - !PavroKit::PavroActor
    modules: [!PavroKit::LootCollectorModule { collectionPoint: "@", lootLayers: Default }]
)")
                               ->GetModule<LootCollectorModule>();
    app.Step();
    const auto coin = Engine::Resources::Load<Loot::LootData>("loot/Coin");

    constexpr int claims = 600;
    std::vector<Ref<Engine::Collider>> dropped;
    dropped.reserve(claims);
    double claiming = 0;
    const auto round = [&] {
        dropped.clear();
        for (int i = 0; i < claims; ++i)
            dropped.push_back(LootHandler::DropLoot(coin, Vec3(10, 0, 0), nullptr));
        app.Step(3);
        for (int first = 0; first < claims; first += perFrame) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = first; i < first + perFrame; ++i)
                LootHandler::CollectLoot(dropped[i], collector);
            claiming += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            app.Step();
        }
        app.Step(30);
    };
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        round();

    claiming = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const Testing::AllocationCounter counter;
        round();
        allocations += counter.Count();
    }
    const double claimed = static_cast<double>(claims) * static_cast<double>(state.iterations());
    state.counters["us_a_claim"] = claiming / claimed;
    state.counters["allocs_a_claim"] = static_cast<double>(allocations) / claimed;
}
BENCHMARK(LootClaims)
    ->ArgsProduct({{1, 600}, {0, 1}})
    ->ArgNames({"perFrame", "saved"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}
