// A whole frame of the game with a horde in it, beside the least that its two libraries need for as many walkers.
#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "combat/health/Healthy.h"
#include "combat/health/modules/DamageModules.h"
#include "kit/AllocationCounter.h"
#include "play/Game.h"

#include <DetourCrowd.h>
#include <DetourNavMeshBuilder.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

using namespace PavroKit;

namespace {

constexpr int warmUpFrames = 600;
constexpr int timedFrames = 1200;
constexpr float frameSeconds = Testing::TestApp::frameSeconds;

/// The prey walks a circle of radius 18, at 5 units a second.
Vec3 PreyAt(int frame) {
    const float angle = static_cast<float>(frame) * frameSeconds * 5 / 18;
    return {18 * std::sin(angle), 0, 18 * std::cos(angle)};
}

/// An even grid over the ground.
Vec3 StartOf(int index, int count) {
    const int side = Math::CeilToInt(std::sqrt(static_cast<float>(count)));
    return Vec3(index % side, 0, index / side) * (56.f / static_cast<float>(side)) - Vec3(28, 0, 28);
}

void TimeFrames(benchmark::State& state, std::invocable<int> auto runFrame) {
    int frame = 0;
    while (frame < warmUpFrames)
        runFrame(frame++);

    std::size_t allocations = 0;
    for (auto _ : state) {
        const Testing::AllocationCounter counter;
        runFrame(frame++);
        allocations += counter.Count();
    }
    state.counters["allocs_per_frame"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
}

void Horde(benchmark::State& state) {
    Testing::Game game("Main Menu");
    game.NextLaunch().files["Horde.scene.yaml"] = R"(
from: world/Battlefield
without: [North Fence, South Fence, East Fence, West Fence]
changes: { Ground: { components: [!Engine::BoxCollider { size: [60, 1, 60] }] } })";
    game.NextLaunch().scene = "Horde";
    game.Restart();
    game.Step(2);
    SceneReferences::PlayerHealthy()->GetModule<Healthies::ImmunityModule>()->AddImmunityActivator("benchmark");

    const int count = static_cast<int>(state.range());
    const auto chaser = Engine::Resources::Load<SceneObject>("enemies/Blob");
    for (int i = 0; i < count; ++i)
        Engine::Clone(chaser, StartOf(i, count), Engine::Quat());

    const Ref<SceneObject> player = SceneReferences::Player()->Owner();
    TimeFrames(state, [&](int frame) {
        player->SetPosition(PreyAt(frame));
        game.Step();
    });
}

/// One square of 60 by 60 around the origin.
void MakeGround(dtNavMesh& mesh) {
    constexpr unsigned short none = 0xffff;
    const unsigned short corners[] = {0, 0, 0, 0, 0, 60, 60, 0, 60, 60, 0, 0};
    const unsigned short square[] = {0, 1, 2, 3, none, none, none, none};
    const unsigned short flags = 1;
    const unsigned char area = 0;
    dtNavMeshCreateParams params{.verts = corners,
                                 .vertCount = 4,
                                 .polys = square,
                                 .polyFlags = &flags,
                                 .polyAreas = &area,
                                 .polyCount = 1,
                                 .nvp = 4,
                                 .bmin = {-30, 0, -30},
                                 .bmax = {30, 1, 30},
                                 .walkableHeight = 2,
                                 .walkableRadius = 0.5f,
                                 .walkableClimb = 0.5f,
                                 .cs = 1,
                                 .ch = 1,
                                 .buildBvTree = true};
    unsigned char* data = nullptr;
    int size = 0;
    dtCreateNavMeshData(&params, &data, &size);
    mesh.init(data, size, DT_TILE_FREE_DATA);
}

/// DetourCrowd alone, with separation and a new target every sixth frame, and Bullet's broadphase after it.
void BareCrowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range());
    dtNavMesh mesh;
    MakeGround(mesh);
    dtCrowd crowd;
    crowd.init(count, 0.5f, &mesh);
    const dtPolyRef ground = mesh.getPolyRefBase(std::as_const(mesh).getTile(0));

    btCapsuleShape capsule(0.5f, 0.4f);
    std::vector<btCollisionObject> bodies(count);
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    // Nobody asks for pairs, in the game or here.
    btNullPairCache noPairs;
    btDbvtBroadphase broadphase(&noPairs);
    broadphase.m_deferedcollide = true;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);

    const dtCrowdAgentParams walker{.radius = 0.5f,
                                    .height = 2,
                                    .maxAcceleration = 30,
                                    .maxSpeed = 2.8f,
                                    .collisionQueryRange = 2,
                                    .pathOptimizationRange = 15,
                                    .separationWeight = 2,
                                    .updateFlags = DT_CROWD_SEPARATION};
    for (int i = 0; i < count; ++i) {
        const Vec3 start = StartOf(i, count);
        crowd.addAgent(&start.x, &walker);
        bodies[i].setCollisionShape(&capsule);
        world.addCollisionObject(&bodies[i]);
    }

    TimeFrames(state, [&](int frame) {
        const Vec3 prey = PreyAt(frame);
        for (int i = 0; frame % 6 == 0 && i < count; ++i)
            crowd.requestMoveTarget(i, ground, &prey.x);
        crowd.update(frameSeconds, nullptr);
        for (int i = 0; i < count; ++i) {
            const float* position = crowd.getAgent(i)->npos;
            bodies[i].getWorldTransform().setOrigin({position[0], position[1], position[2]});
        }
        world.updateAabbs();
    });
}

void HordeSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
}

}

BENCHMARK(Horde)->Apply(HordeSizes);
BENCHMARK(BareCrowd)->Apply(HordeSizes);
