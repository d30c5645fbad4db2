/*
 * Places scene content by the size of the camera's view. One component waits for the end of a
 * frame, moves its object to the camera's x and y and builds a child wall collider for each chosen
 * side. The other works out the distance at which a given width fits a perspective view, on
 * creation and again when OnScreenResolutionChanged is called.
 */
#include "combat/screen/ScreenFitters.h"

#include "core/logging/PavroDebugger.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics2D.h"

namespace PavroKit {

using Engine::Camera;

ENGINE_DESCRIBE(ScreenColliders2D) {
    ENGINE_FIELD(sides);
    ENGINE_FIELD(topPadding);
    ENGINE_FIELD(rightPadding);
    ENGINE_FIELD(bottomPadding);
    ENGINE_FIELD(leftPadding);
    ENGINE_FIELD(topColliderLayer);
    ENGINE_FIELD(rightColliderLayer);
    ENGINE_FIELD(bottomColliderLayer);
    ENGINE_FIELD(leftColliderLayer);
}

Routine ScreenColliders2D::BuildAtEndOfFrame() {
    co_await Engine::EndOfFrame();
    const Ref<Camera> camera = Camera::Main();
    if (!camera) {
        PavroDebugger::Log("Screen Colliders 2D", "There is no main camera.", LogType::Error, this);
        co_return;
    }

    Owner()->SetPosition({Vec2(camera->Owner()->Position()), 0});
    // The orthographic size is half the view's height, so size 5 at aspect 2 gives a view of 20 by
    // 10.
    const Vec2 view = Vec2(camera->Aspect(), 1) * (camera->OrthographicSize() * 2);
    if (sides.top)
        BuildWall("Top", topColliderLayer, {0, 1}, topPadding, view);
    if (sides.right)
        BuildWall("Right", rightColliderLayer, {1, 0}, rightPadding, view);
    if (sides.bottom)
        BuildWall("Bottom", bottomColliderLayer, {0, -1}, bottomPadding, view);
    if (sides.left)
        BuildWall("Left", leftColliderLayer, {-1, 0}, leftPadding, view);
}

void ScreenColliders2D::BuildWall(std::string name, Engine::Layer layer, Vec2 outwards, float padding, Vec2 view) {
    constexpr float thickness = 2;
    const Ref<SceneObject> wall = SceneObject::Create(std::move(name), Owner());
    wall->SetLayer(layer.index);
    const auto collider = wall->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize(outwards.x == 0 ? Vec2(view.x, thickness) : Vec2(thickness, view.y));
    // The zero in outwards keeps the other axis centred. For a top wall in a view 10 high with
    // padding 0.1 the offset is 5 + 1 - 1 = 5, which puts the inner face at 4, a tenth of the view
    // inside the edge.
    collider->SetOffset(outwards * (view / 2.f + thickness / 2 - view * padding));
}

ENGINE_DESCRIBE(HorizontallyAdaptToScreen) {
    ENGINE_FIELD(pivot);
    ENGINE_FIELD(verticalOffset);
    ENGINE_FIELD(distanceToCamera);
    ENGINE_FIELD(adaptationType);
    ENGINE_FIELD(width);
    ENGINE_FIELD(referenceResolution);
    ENGINE_METHOD(OnScreenResolutionChanged);
}

void HorizontallyAdaptToScreen::OnCreated() {
    mainCamera = Camera::Main();
    OnScreenResolutionChanged(nullptr);
}

void HorizontallyAdaptToScreen::OnScreenResolutionChanged(Ref<Camera> camera) {
    if (!camera)
        camera = mainCamera ? mainCamera : Camera::Main();
    if (!camera || pivot != VerticalSide::Bottom)
        return;

    const float halfHeightPerUnit = std::tan(Math::ToRadians(camera->FieldOfView() / 2));
    // At width 10, aspect 2 and a field of view of 90 degrees this is 10 / 2 / 2 / 1 = 2.5, where
    // the view is 5 high and 10 wide.
    const float distanceThatFits = width / camera->Aspect() / 2 / halfHeightPerUnit;
    // The configured distance is a minimum, so a wide screen brings the object no closer than
    // that.
    currentDistanceToCamera = std::max(distanceToCamera, distanceThatFits);

    const SceneObject& eye = *camera->Owner();
    Owner()->SetPosition(eye.Position() + eye.Forward() * currentDistanceToCamera +
                         eye.Up() * (verticalOffset - currentDistanceToCamera * halfHeightPerUnit));
}

}
