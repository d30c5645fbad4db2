/*
 * Checks where a camera ends up when it is asked to frame a view, and what its moves, shakes and
 * flashes leave behind. The fixture spawns the camera with an inactive flash image as its child,
 * and views to frame. Requests go straight to the component or through the global manager, and the
 * tests then run the clock and read the camera's position, field of view and flash colour.
 */
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "kit/TestApp.h"
#include "presentation/camera/KCamera.h"

using namespace PavroKit;
using namespace PavroKit::KUtilities;

namespace {

class CameraKit : public testing::Test {
protected:
    void SpawnCamera(std::string_view adaption = "Pos") {
        // The doubled braces are for fmt::format, which turns each pair into the single brace that
        // the YAML needs.
        eye = app.Spawn(fmt::format(R"({{ position: [0, 0, 10],
            components: [!Engine::Camera {{}}, !PavroKit::KUtilities::KCamera {{ camAdaptionType: {}, flasher: "@Flash" }}],
            children: [{{ name: Flash, active: false, components: [!Engine::Image {{}}] }}] }})",
                                    adaption));
        camera = eye->GetComponent<Engine::Camera>();
        camera->SetAspect(0.5f);
    }

    /// Ten by ten, at the origin.
    Ref<KCameraView> SpawnView(std::string_view fields = "") {
        return app.Spawn<KCameraView>(
            fmt::format("{{ scale: 10, components: [!PavroKit::KUtilities::KCameraView {{ {} }}] }}", fields));
    }

    Testing::TestApp app;
    Ref<SceneObject> eye;
    Ref<Engine::Camera> camera;
};

TEST_F(CameraKit, AViewIsFramedByItsCoveringAndPivot) {
    struct Case {
        float aspect;
        std::string view;
        Vec3 position;
        int errors = 0;
    };
    // The depths fit a vertical field of 60 degrees: 5 / tan 30° = 8.66 shows a height of 10. At
    // aspect 0.5 the width needs 10 too, so the height shown is 20 and the depth 17.32. The pivot
    // shifts the camera just along the axis with room to spare: TopLeft at aspect 0.5 gives y =
    // -5, showing -15 to 5, so the top edges meet. At aspect 2 it is x that moves, by 5.
    for (const Case& test : {Case{0.5f, "", {0, 0, 17.32f}},
                             {0.5f, "pivot: TopLeft", {0, -5, 17.32f}},
                             {0.5f, "pivot: Right", {0, 0, 17.32f}},
                             {2, "pivot: TopLeft", {5, 0, 8.66f}},
                             {2, "pivot: 9", {0, 0, 8.66f}},
                             {2, "coveringType: FitInside, pivot: Left", {0, 0, 4.33f}},
                             {0.5f, "coveringType: FitInside, pivot: Left", {0, 0, 10}, 1}}) {
        SCOPED_TRACE(test.view);
        SpawnCamera();
        camera->SetAspect(test.aspect);
        eye->GetComponent<KCamera>()->CoverView(SpawnView(test.view), 0, 0.001f);
        EXPECT_LT(Math::Distance(eye->Position(), test.position), 0.01f);
        EXPECT_NEAR(eye->Forward().z, -1, 0.001f);
        EXPECT_EQ(app.TakeErrors("FitInside is not developed yet!"), test.errors);
    }
}

// In this mode the camera stays 10 away and widens its field: a height of 20 at that distance
// takes 2 * atan(10 / 10) = 90 degrees. After one second, half of it spent waiting, the move is
// midway between 60 and 90.
TEST_F(CameraKit, AMoveEasesToItsViewUnlessAnotherRequestReplacesIt) {
    SpawnCamera("FoV");
    int reached = 0;
    GlobalCamMan::ChangeView(SpawnView(), 0.5f, 1, [&] { ++reached; });
    app.RunFor(1);
    EXPECT_NEAR(camera->FieldOfView(), 75, 2);
    app.RunFor(1);
    EXPECT_NEAR(camera->FieldOfView(), 90, 0.01f);

    GlobalCamMan::ChangeView(SpawnView("pivot: Top"), 0, 1, [&] { ++reached; });
    // Replaces the move to the Top view before a frame has run, so y stays 0 and the replaced
    // request's callback is not called: the count stays at 1.
    GlobalCamMan::ChangeView(SpawnView(), 0, 0);
    app.RunFor(2);
    EXPECT_NEAR(eye->Position().y, 0, 0.01f);
    EXPECT_EQ(reached, 1);
}

TEST_F(CameraKit, AShakeAndAFlashRunTogetherAndLeaveNoTrace) {
    SpawnCamera();
    // The manager has to find the second camera once the first is gone.
    Engine::Destroy(eye);
    SpawnCamera();
    app.Step();
    // The flash image starts inactive, so a plain search would pass it by.
    const auto flasher = eye->GetComponentInChildren<Engine::Image>(Engine::Inactive::Include);

    GlobalCamMan::Shake(0.5f, 1);
    GlobalCamMan::Flash({Color::Red, 0.8f, 0.2f, 0.4f, 0.2f});
    // At 0.4 s the flash has risen for 0.2 s and is inside its 0.4 s hold, so the alpha is exactly
    // 0.8; by 1.4 s both effects are over.
    app.RunFor(0.4f);
    EXPECT_NE(eye->Position(), Vec3(0, 0, 10));
    EXPECT_TRUE(flasher->Owner()->IsActiveSelf());
    EXPECT_EQ(flasher->Color(), Color::Red.WithAlpha(0.8f));
    app.RunFor(1);
    EXPECT_EQ(eye->Position(), Vec3(0, 0, 10));
    EXPECT_FALSE(flasher->Owner()->IsActiveSelf());
}

}
