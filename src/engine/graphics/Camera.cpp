/*
 * Converts between world, viewport and screen points, and supplies the view and the matrix that a
 * frame is drawn with. The conversions and the projection rest on one measure, half the width and
 * height seen at a given depth, so perspective and orthographic cameras share most of the code.
 * Enabled cameras stand in a shared roster, which is searched first for the main one.
 */
#include "engine/graphics/Camera.h"

#include "engine/device/Screen.h"
#include "engine/loop/Global.h"
#include "engine/scene/Scenes.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Engine {

ENGINE_DESCRIBE(Camera) {
    ENGINE_FIELD(orthographic);
    ENGINE_FIELD(orthographicSize);
    ENGINE_FIELD(fieldOfView);
    ENGINE_FIELD(nearClipPlane);
    ENGINE_FIELD(farClipPlane);
    ENGINE_FIELD(layers);
    ENGINE_FIELD(backgroundColor);
    ENGINE_FIELD(overlay);
}

Ref<Camera> Camera::Main() {
    Ref<Camera> main;
    const auto consider = [&main](Camera& camera) {
        if (!main && camera.IsEnabled() && !camera.overlay)
            main = &camera;
    };
    Global<Roster<Camera>>().ForEach(consider);
    // While a scene is being created, its camera may not have had its turn yet.
    if (!main)
        for (const Ref<Camera>& camera : Scenes::FindAll<Camera>())
            consider(*camera);
    return main;
}

float Camera::Aspect() const {
    return fixedAspect.value_or(Screen::Aspect());
}

void Camera::SetAspect(float aspect) {
    // Zero, a negative value or the screen's present aspect clears the override, and `Aspect` then
    // follows the screen again.
    fixedAspect = aspect > 0 && aspect != Screen::Aspect() ? std::optional(aspect) : std::nullopt;
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
    const Vec3 local = Owner()->InverseTransformDirection(point - Owner()->Position());
    const Vec2 half = HalfSizeAt(local.z);
    // With half sizes (10, 5), a local x of 5 gives 5 / 10 * 0.5 + 0.5 = 0.75. In perspective the
    // half size is 0 at the camera's own depth, where x and y become 0 instead of a division by
    // zero; behind the camera it is negative, which mirrors the point about the centre.
    return {half.y == 0 ? Vec2() : Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    return WorldToViewportPoint(point) * Vec3(Screen::Size(), 1);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
    return Owner()->Position() +
           Owner()->TransformDirection({(Vec2(point) * 2.0f - 1.0f) * HalfSizeAt(point.z), point.z});
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    return ViewportToWorldPoint(point / Vec3(Screen::Size(), 1));
}

Ray Camera::ViewportPointToRay(Vec2 point) const {
    const Vec2 spread = orthographic ? Vec2() : (point * 2.0f - 1.0f) * HalfSizeAt(1);
    // The direction reaches one unit ahead, so in perspective it is longer than 1 away from the
    // centre. Orthographic rays are parallel.
    return {ViewportToWorldPoint({point, nearClipPlane}), Owner()->TransformDirection({spread, 1})};
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
    return ViewportPointToRay(point / Screen::Size());
}

Vec2 Camera::HalfSizeAt(float distance) const {
    // For a 60 degree field of view, the half height 10 units ahead is 10 * tan(30°), about 5.77.
    return Vec2(Aspect(), 1) *
           (orthographic ? orthographicSize : distance * std::tan(Math::ToRadians(fieldOfView) / 2));
}

View Camera::CurrentView() const {
    const SceneObject& object = *Owner();
    return {object.Position(), object.Right(), object.Up(), object.Forward(), layers.bits};
}

Mat4 Camera::ViewProjection() const {
    // A perspective frustum is given by its sides at the near plane, which must therefore lie
    // above 0. The object's scale is left out of the view.
    const Vec2 half = HalfSizeAt(nearClipPlane);
    const auto project = orthographic ? glm::orthoLH_NO<float> : glm::frustumLH_NO<float>;
    return project(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane) *
           glm::inverse(Math::Compose(Owner()->Position(), Owner()->Rotation(), Math::One));
}

void Camera::OnEnabled() {
    Global<Roster<Camera>>().Add(*this, place);
}

}
