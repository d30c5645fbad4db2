// A whole frame of the game with a horde in it, beside the least that its two libraries need for as many walkers.
#include "Battlefield.h"
#include "FrameTimes.h"
#include "engine/graphics/Frame.h"
#include "kit/AllocationCounter.h"

#include <DetourCrowd.h>
#include <DetourNavMeshBuilder.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <glm/gtc/type_ptr.hpp>
#include <malloc.h>
#include <sys/resource.h>

using namespace PavroKit;
using Bench::OpenField;
using Bench::PreyAt;

namespace {

constexpr int warmUpFrames = 600;
constexpr int timedFrames = 1200;
constexpr float frameSeconds = Testing::TestApp::frameSeconds;

/// An even grid over the ground.
Vec3 StartOf(int index, int count) {
    const int side = std::max(1, Math::CeilToInt(std::sqrt(static_cast<float>(count))));
    return Vec3(index % side, 0, index / side) * (56.f / static_cast<float>(side)) - Vec3(28, 0, 28);
}

void TimeFrames(benchmark::State& state, std::invocable<int> auto runFrame) {
    int frame = 0;
    while (frame < warmUpFrames)
        runFrame(frame++);

    std::size_t allocations = 0;
    std::vector<double> times;
    for (auto _ : state) {
        const Testing::AllocationCounter counter;
        const double time = Bench::Milliseconds([&] { runFrame(frame++); });
        allocations += counter.Count();
        times.push_back(time);
    }
    state.counters["allocs_per_frame"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
    state.counters["median_ms"] = Bench::Percentile(times, 0.5);
    state.counters["p99_ms"] = Bench::Percentile(times, 0.99);
}

/// How many others each walker touches, on average: the two crowds must pack alike for their ratio to mean anything.
void CountTouching(benchmark::State& state, std::span<const Vec3> walkers) {
    constexpr float touching = 1.1f;
    double pairs = 0;
    for (const Vec3& a : walkers)
        for (const Vec3& b : walkers)
            pairs += &a != &b && Math::Distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)) < touching;
    state.counters["touching"] = pairs / static_cast<double>(walkers.size());
}

void TimeChase(benchmark::State& state, Testing::Game& game) {
    const Ref<SceneObject> player = SceneReferences::Player()->Owner();
    TimeFrames(state, [&](int frame) {
        player->SetPosition(PreyAt(frame));
        game.Step();
    });
    std::vector<Vec3> walkers;
    for (const auto& enemy : Engine::Scenes::FindAll<AI3::Enemy>())
        walkers.push_back(enemy->Owner()->Position());
    CountTouching(state, walkers);
}

/// Shadows and the overlay included.
double DrawCalls() {
    Engine::Frame frame;
    frame.Capture();
    std::size_t calls = frame.Overlay().Batches().size();
    for (const Engine::CameraPicture& picture : frame.Pictures()) {
        calls += picture.triangles.Batches().size();
        for (const Engine::MeshBatches* pass : {&picture.shadowCasters, &picture.solid, &picture.seeThrough,
                                                &picture.outlineMasks, &picture.outlineFills})
            calls += pass->All().size();
    }
    return static_cast<double>(calls);
}

/// Of the whole process, so it tells about one benchmark only when that one runs alone.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double HeapMegabytes() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

void Horde(benchmark::State& state) {
    Testing::Game game("Main Menu");
    OpenField(game, "changes: { Ground: { components: [!Engine::BoxCollider { size: [60, 1, 60] }] } }");

    const int count = static_cast<int>(state.range());
    const auto chaser = Engine::Resources::Load<SceneObject>("enemies/Blob");
    const double heapBefore = HeapMegabytes();
    for (int i = 0; i < count; ++i)
        Engine::Clone(chaser, StartOf(i, count), Engine::Quat());
    state.counters["kb_per_enemy"] = (HeapMegabytes() - heapBefore) * 1024 / count;
    TimeChase(state, game);
}

/// The horde under fire from six weapons, with its kills, respawns, loot and damage texts.
void Battle(benchmark::State& state) {
    Testing::Game game("Main Menu");
    Bench::OpenBattle(game, static_cast<int>(state.range()));

    // A lower bound: the few that the pool adds later are not counted.
    int kills = 0;
    for (const auto& enemy : Engine::Scenes::FindAll<AI3::Enemy>())
        enemy->GetComponent<Healthies::Healthy>()->Events().OnDeath.Add([&kills] { ++kills; });

    TimeChase(state, game);
    state.counters["kills"] = kills;
    state.counters["peak_mb"] = PeakMegabytes();
    state.counters["draw_calls"] = DrawCalls();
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

/// DetourCrowd alone, and Bullet's broadphase after it, for walkers that head straight for the prey at the chasers'
/// speed. Each gives up its speed towards a neighbour that it touches, as the least that keeps Detour from squeezing
/// the crowd into one spot: so the two pack alike, and their ratio is not one of densities.
void BareCrowd(benchmark::State& state) {
    constexpr float radius = 0.5f;
    constexpr float speed = 2.8f;
    const int count = static_cast<int>(state.range());
    dtNavMesh mesh;
    MakeGround(mesh);
    dtCrowd crowd;
    // The grid and the neighbourhood of the engine's crowd, so that Detour does the same work in both.
    crowd.init(count, 0.34f, &mesh);

    btCapsuleShape capsule(radius, 0.4f);
    std::vector<btCollisionObject> bodies(count);
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    // Nobody asks for pairs, in the game or here.
    btNullPairCache noPairs;
    btDbvtBroadphase broadphase(&noPairs);
    broadphase.m_deferedcollide = true;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);

    const dtCrowdAgentParams walker{
        .radius = radius, .height = 2, .maxAcceleration = 30, .maxSpeed = speed, .collisionQueryRange = 2.5f * radius};
    for (int i = 0; i < count; ++i) {
        const Vec3 start = StartOf(i, count);
        crowd.addAgent(&start.x, &walker);
        bodies[i].setCollisionShape(&capsule);
        world.addCollisionObject(&bodies[i]);
    }

    TimeFrames(state, [&](int frame) {
        const Vec3 prey = PreyAt(frame);
        for (int i = 0; i < count; ++i) {
            const dtCrowdAgent& agent = *crowd.getAgent(i);
            const Vec3 at = glm::make_vec3(agent.npos);
            Vec3 wish = Math::Normalized(Vec3(prey.x - at.x, 0, prey.z - at.z)) * speed;
            for (const dtCrowdNeighbour& neighbour : std::span(agent.neis, agent.nneis)) {
                const Vec3 other = glm::make_vec3(crowd.getAgent(neighbour.idx)->npos);
                const Vec3 offset(other.x - at.x, 0, other.z - at.z);
                const float distance = Math::Length(offset);
                if (distance > 1e-3f && distance < 2 * radius) {
                    const Vec3 towards = offset / distance;
                    wish -= towards * std::max(0.f, glm::dot(wish, towards));
                }
            }
            crowd.requestMoveVelocity(i, &wish.x);
        }
        crowd.update(frameSeconds, nullptr);
        for (int i = 0; i < count; ++i) {
            const float* position = crowd.getAgent(i)->npos;
            bodies[i].getWorldTransform().setOrigin({position[0], position[1], position[2]});
        }
        world.updateAabbs();
    });
    std::vector<Vec3> walkers(count);
    for (int i = 0; i < count; ++i)
        walkers[i] = glm::make_vec3(crowd.getAgent(i)->npos);
    CountTouching(state, walkers);
}

void HordeSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
}

}

BENCHMARK(Horde)->Apply(HordeSizes);
BENCHMARK(BareCrowd)->Apply(HordeSizes);
BENCHMARK(Battle)->Arg(1000)->Iterations(timedFrames)->Unit(benchmark::kMillisecond);
