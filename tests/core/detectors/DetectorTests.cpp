/*
 * Drives two detectors in a small test scene and records their callbacks as characters in a
 * string, so one comparison checks both which events came and in what order. Targets stand
 * straight ahead on their own layer, and a box on another layer later blocks the view. The app is
 * stepped after the scene changes and before results are read.
 */
#include "core/detectors/AreaDetector.h"
#include "core/detectors/KFieldOfView.h"
#include "engine/graphics/MeshRenderer.h"
#include "kit/TestApp.h"

namespace PavroKit {

namespace {

Testing::TestApp::Options WithLayers() {
    return {.files = {{"project.yaml", "layers: [Default, Target, Wall]"}}};
}

constexpr std::string_view targetAhead =
    "{ layer: Target, position: [0, 0, 4], components: [!Engine::SphereCollider {}] }";

}

TEST(AreaDetector, PollsAtItsRateAndCanStopAtItsFirstFind) {
    Testing::TestApp app(WithLayers());
    const auto detector = app.Spawn<AreaDetector>(R"(
components:
  - !PavroKit::AreaDetector { detectionCenter: "@", detectionLayers: Target, deactivateAfterDetectingTarget: true }
)");
    std::string calls;
    detector->OnTargetDetected.Add([&] { calls += '!'; });
    detector->OnUpdate.Add([&](auto, int count) { calls += std::to_string(count); });

    app.RunFor(0.7f);
    app.Spawn(targetAhead);
    app.Spawn(targetAhead);
    // The earlier poll found nothing and wrote "0". This one reports the detection before the
    // count of 2, then the detector turns itself off, so two more seconds add nothing.
    detector->ForceDetect();
    app.Step();
    EXPECT_EQ(calls, "0!2");
    app.RunFor(2);
    EXPECT_EQ(calls, "0!2");
}

TEST(KFieldOfView, SeesATargetOnceAndLosesItBehindAWall) {
    Testing::TestApp app(WithLayers());
    const auto view = app.Spawn<KFieldOfView>(R"(
components:
  - !Engine::MeshRenderer { material: { color: "#ff0000" } }
  - !PavroKit::KFieldOfView { blocksVision: Wall, detectables: Target, handleActivation: true, isActiveByDefault: true }
)");
    const auto target = app.Spawn(targetAhead);
    std::string calls;
    view->OnSomeoneSighted.Add([&] { calls += '+'; });
    view->OnSightExit.Add([&](const Ref<SceneObject>& object) { calls += object == target ? '-' : '?'; });

    app.Step(3);
    const auto renderer = view->GetComponent<Engine::MeshRenderer>();
    const auto cone = renderer->SharedMesh();
    // One apex and 21 rim points make 20 triangles, hence the 60 indices below. Vertex 11 is the
    // middle of the rim, straight ahead.
    ASSERT_EQ(cone->VertexCount(), 22);
    EXPECT_NEAR(cone->Vertices()[11].z, 10, 1e-3);

    app.Spawn("{ layer: Wall, position: [0, 0, 2], components: [!Engine::BoxCollider {}] }");
    app.Step(3);
    EXPECT_EQ(calls, "+-");
    // The wall is centred at 2 and its near face stops the middle ray at 1.5. The mesh fetched
    // earlier shows this, so it is updated in place.
    EXPECT_NEAR(cone->Vertices()[11].z, 1.5f, 1e-2);
    EXPECT_EQ(cone->Triangles().size(), 60u);

    view->FlashColor(Color::White);
    app.RunFor(0.25f);
    EXPECT_GT(renderer->Material()->Color().g, 0.8f);
    app.RunFor(0.4f);
    EXPECT_EQ(renderer->Material()->Color().g, 0);
}

}
