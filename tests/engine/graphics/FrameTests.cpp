/*
 * Spawns cameras and meshes from scene text, then checks what the camera and the captured frame
 * make of them. A camera's conversions between world, screen, ray and clip space are held against
 * one another. Frame::Capture turns the scene into one picture per camera, whose batches are
 * counted here. DrawList is tested without a scene: groups go in, Finish sorts them, and the
 * indices show the resulting order.
 */
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Frame.h"
#include "engine/graphics/MeshRenderer.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

using namespace Engine;
using Testing::TestApp;

namespace {

// A pitch of 90 degrees turns forward into down, so this camera looks straight at the origin from
// 60 units above it.
constexpr std::string_view TopDownCamera =
    "{position: [0, 60, 0], rotation: [90, 0, 0], components: [!Engine::Camera {}]}";

// Sums over the batches, so the result does not depend on how the meshes were grouped into them.
std::size_t InstanceCount(const MeshBatches& batches) {
    std::size_t count = 0;
    for (const MeshBatch& batch : batches.All())
        count += batch.instances.size();
    return count;
}

}

TEST(Camera, ScreenPointsRaysAndTheProjectionAgree) {
    TestApp app;
    const auto camera =
        app.Spawn<Camera>("{position: [1, 9, -4], rotation: [50, 0, 0], components: [!Engine::Camera {}]}");
    for (const bool orthographic : {false, true}) {
        camera->SetOrthographic(orthographic);
        // The point must lie on the plane y = 0, because the ray is later met with a default
        // Plane. From height 9 at a pitch of 50 degrees the view's centre meets the ground about
        // 7.6 units ahead, at z = 3.6. A point at z = 5 is therefore above the middle of the
        // screen, and x = 2 is right of the camera's x = 1.
        const Vec3 point(2, 0, 5);
        const Vec3 onScreen = camera->WorldToScreenPoint(point);
        EXPECT_GT(onScreen.x, Screen::Width() / 2);
        EXPECT_GT(onScreen.y, Screen::Height() / 2);
        EXPECT_LT(Math::Distance(camera->ScreenToWorldPoint(onScreen), point), 1e-3f);

        const Ray ray = camera->ScreenPointToRay(onScreen);
        EXPECT_LT(Math::Distance(ray.PointAt(*Plane().Raycast(ray)), point), 1e-3f);

        const Vec4 clip = camera->ViewProjection() * Vec4(point, 1);
        // Dividing by w gives -1 to 1, the half scale and offset give 0 to 1, and the screen size
        // turns that into pixels.
        EXPECT_LT(Math::Distance((Vec2(clip) / clip.w * 0.5f + 0.5f) * Screen::Size(), Vec2(onScreen)), 0.01f);
        // A point behind the camera is told by its negative z.
        EXPECT_LT(camera->WorldToScreenPoint({1, 20, -20}).z, 0);
    }
}

TEST(Frame, AnOverlayCameraIsNotTheMainOneAndDrawsItsLayersLast) {
    TestApp app;
    // Layers is a bit mask: 8 is 1 << 3, which matches the box on layer 3 and not the one on the
    // default layer. Spawning this camera first shows that creation order does not make it the
    // main one.
    app.Spawn("{position: [0, 0, -5], components: [!Engine::Camera {overlay: true, layers: 8}]}");
    const auto main = app.Spawn<Camera>(TopDownCamera);
    app.Spawn("components: [!Engine::MeshRenderer {mesh: Box}]");
    app.Spawn("{layer: 3, components: [!Engine::MeshRenderer {mesh: Box}]}");
    EXPECT_EQ(Camera::Main(), main);

    Frame frame;
    frame.Capture();
    ASSERT_EQ(frame.Pictures().size(), 2u);
    EXPECT_EQ(InstanceCount(frame.Pictures()[0].solid), 2u);
    EXPECT_EQ(InstanceCount(frame.Pictures()[1].solid), 1u);
    EXPECT_FALSE(frame.Pictures()[1].background);
}

TEST(Frame, AThousandFlashingEnemiesTakeAHandfulOfCallsAndNoAllocation) {
    TestApp app;
    app.Spawn(TopDownCamera);
    const Ref<SceneObject> enemy = app.Spawn(R"(
        position: [900, 0, 0]
        components: [!Engine::MeshRenderer {mesh: Capsule, material: {color: "#f80"}}]
        children:
          - components: [!Engine::MeshRenderer {mesh: Sphere, material: {color: "#000"}}]
          - components: [!Engine::MeshRenderer {mesh: Sphere}])");
    for (int index = 0; index < 1000; ++index) {
        const auto copy = Clone(enemy, Vec3(index % 25 - 12, 0, index / 25 - 20), Quat());
        // Reading Material() gives the renderer a copy of its own, so a thousand different colours
        // must still fit into the few batches allowed below.
        copy->GetComponent<MeshRenderer>()->Material()->SetColor("_OverlayColor", {1, 1, 1, index / 1000.0f});
    }

    Frame frame;
    // The first capture may allocate its storage; the second, which is counted, has to reuse it.
    frame.Capture();
    const Testing::AllocationCounter allocations;
    frame.Capture();
    EXPECT_EQ(allocations.Count(), 0u);
    const CameraPicture& picture = frame.Pictures()[0];
    EXPECT_LE(picture.solid.All().size(), 4u);
    EXPECT_LE(picture.shadowCasters.All().size(), 2u);
    EXPECT_EQ(InstanceCount(picture.solid), 3000u) << "the original stands out of sight";
}

TEST(DrawList, SortsGroupsByOrderThenDistanceAndJoinsNeighboursOfOneStyle) {
    DrawList list;
    const auto add = [&list](int order, float distance, BlendMode blend) {
        list.BeginGroup(order, distance);
        list.AddQuad({.blend = blend}, {});
    };
    add(1, 9, BlendMode::Additive);
    add(0, 1, BlendMode::Alpha);
    add(0, 5, BlendMode::Alpha);
    add(0, 1, BlendMode::Alpha);
    list.Finish();

    std::vector<std::uint32_t> quads;
    // A quad has six indices and four vertices, so its first index divided by 4 is its number in
    // the order of adding.
    for (std::size_t first = 0; first < list.Indices().size(); first += 6)
        quads.push_back(list.Indices()[first] / 4);
    // Order 0 comes before order 1, and within it the farther quad 2 comes first. Quads 1 and 3
    // tie at distance 1 and keep the order they were added in.
    EXPECT_EQ(quads, (std::vector<std::uint32_t>{2, 1, 3, 0}));
    ASSERT_EQ(list.Batches().size(), 2u);
    // The three Alpha quads are neighbours after sorting and join into 3 * 6 indices.
    EXPECT_EQ(list.Batches()[0].indexCount, 18u);
}
