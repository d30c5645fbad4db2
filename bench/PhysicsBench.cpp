/*
 * Times a thousand capsules that each take a small step and sweep along it, once for each layer
 * mask given as the benchmark's argument.
 */
#include "Steady.h"
#include "engine/physics/Physics.h"
#include "kit/TestApp.h"

using namespace Engine;

namespace {

constexpr int enemyCount = 1000;

/// Every enemy moves, and sweeps a capsule against the layers in the argument: the player's (1), or its own too (3).
void ThousandMaskedCasts(benchmark::State& state) {
    Testing::TestApp app;
    app.Spawn("components: [!Engine::CapsuleCollider {}]");
    std::vector<Ref<SceneObject>> enemies;
    for (int i = 0; i < enemyCount; ++i) {
        enemies.push_back(app.Spawn("{layer: 1, components: [!Engine::CapsuleCollider {}]}"));
        const std::div_t place = std::div(i, 32);
        enemies.back()->SetPosition({place.rem * 1.5f - 24, 0, place.quot * 1.5f - 24});
    }

    // One bit for each layer: 1 selects layer 0 alone, and 3 = 1 + 2 adds layer 1, where the
    // enemies are.
    const LayerMask layers{static_cast<uint32_t>(state.range(0))};
    std::array<CastHit, 10> hits;
    float angle = 0;
    Bench::RunSteady(state, 300, [&] {
        // Turning 0.03 radians for each step of 0.06 walks every enemy round a circle of radius
        // 0.06 / 0.03 = 2, so the crowd keeps its spacing however long the run.
        angle += 0.03f;
        const Vec3 direction(std::sin(angle), 0, std::cos(angle));
        for (const Ref<SceneObject>& enemy : enemies) {
            // Read before the move, so the sweep covers the very step that the enemy takes.
            const Vec3 from = enemy->Position();
            enemy->SetPosition(from + direction * 0.06f);
            benchmark::DoNotOptimize(
                Physics::CapsuleCastAll(from, from + 2.f * Math::Up, 0.6f, direction, 0.06f, hits, layers));
        }
    });
}

}

BENCHMARK(ThousandMaskedCasts)->ArgName("layers")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
