/*
 * Measures path planning for a crowd and the renewal of the navigation mesh, both on the arena
 * from `SpawnArena`. The first plans, sets paths and steps the app; the second toggles the ground
 * and queries the mesh.
 */
#include "Steady.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "kit/TestApp.h"

using namespace Engine;

namespace {

constexpr int agentCount = 1000;

/// A ground of 60 by 60 with sixteen blocks on it.
Ref<SceneObject> SpawnArena(Testing::TestApp& app) {
    // Block 5 stands at x = 5 % 4 * 12 - 18 = -6 and z = 5 / 4 * 12 - 18 = -6, turned by 125
    // degrees.
    for (int i = 0; i < 16; ++i)
        app.Spawn(fmt::format("{{position: [{}, 1, {}], rotation: [0, {}, 0], scale: [3, 2, 2], "
                              "components: [!Engine::BoxCollider {{}}, !Engine::NavObstacle {{}}]}}",
                              i % 4 * 12 - 18, i / 4 * 12 - 18, i * 25));
    // One unit high and centred at -0.5, so its top lies at y = 0, the height to which the agents
    // are warped.
    return app.Spawn("{position: [0, -0.5, 0], scale: [60, 1, 60], "
                     "components: [!Engine::BoxCollider {}, !Engine::NavSurface {}]}");
}

/// A whole frame in which every agent plans and takes a path to a goal that runs in a circle, faster than they do.
void ThousandAgentsReplanning(benchmark::State& state) {
    Testing::TestApp app;
    SpawnArena(app);
    // Each agent's path object stays here between frames and is passed in again, instead of a new
    // one for each plan.
    std::vector<std::pair<Ref<NavAgent>, NavPath>> chasers(agentCount);
    for (int i = 0; i < agentCount; ++i) {
        chasers[i].first = app.Spawn<NavAgent>("components: [!Engine::NavAgent {speed: 2}]");
        // Rows of 32: agent 999 has quotient 31, so z = 31 * 1.7 - 27 = 25.7, still inside the
        // ground's edge at 30.
        const std::div_t place = std::div(i, 32);
        chasers[i].first->Warp({place.rem * 1.7f - 27, 0, place.quot * 1.7f - 27});
    }

    Bench::RunSteady(state, 120, [&] {
        const Vec3 goal = Math::FromEuler(0, 12 * Time::Now(), 0) * Vec3(0, 0, 24);
        for (auto& [agent, path] : chasers)
            if (agent->CalculatePath(goal, path))
                agent->SetPath(path);
        app.Step();
    });
}

void BuildingTheMesh(benchmark::State& state) {
    Testing::TestApp app;
    const Ref<SceneObject> ground = SpawnArena(app);
    for (auto _ : state) {
        // The query after the toggle keeps a rebuild that waits for the first use inside the timed
        // loop.
        ground->SetActive(false);
        ground->SetActive(true);
        benchmark::DoNotOptimize(Navigation::SamplePosition({}, 1, Navigation::allAreas));
    }
}

}

BENCHMARK(ThousandAgentsReplanning)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildingTheMesh)->Unit(benchmark::kMillisecond);
