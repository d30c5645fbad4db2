/*
 * Sets out a thousand objects of several meshes under a camera, times `Frame::Capture` alone with
 * no app step between, and reports the batches of the last capture.
 */
#include "engine/graphics/Frame.h"
#include "kit/TestApp.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

/// Culls and batches 1,000 enemies of four parts each, and counts the draw calls that they take, shadows included.
void CaptureThousandEnemies(benchmark::State& state) {
    Testing::TestApp app;
    app.Spawn("{position: [0, 50, 0], rotation: [90, 0, 0], components: [!Engine::Camera {}]}");
    const Ref<SceneObject> enemy = app.Spawn(R"(
        components: [!Engine::MeshRenderer {mesh: Capsule, material: {color: "#f80"}}]
        children:
          - components: [!Engine::MeshRenderer {mesh: Sphere}]
          - components: [!Engine::MeshRenderer {mesh: Sphere}]
          - components: [!Engine::MeshRenderer {mesh: Cone}])");
    // Starts at 1, as the original is one of the thousand. Index 26 lands at x = 26 % 25 - 12 =
    // -11 and z = 26 / 25 - 20 = -19.
    for (int index = 1; index < 1000; ++index)
        Clone(enemy, Vec3(index % 25 - 12, 0, index / 25 - 20), Quat());

    Frame frame;
    for (auto _ : state)
        frame.Capture();
    // `front()` needs a picture to exist, hence the camera spawned above.
    const CameraPicture& picture = frame.Pictures().front();
    state.counters["drawCalls"] = picture.solid.All().size() + picture.shadowCasters.All().size();
}

BENCHMARK(CaptureThousandEnemies)->Unit(benchmark::kMicrosecond);

}
