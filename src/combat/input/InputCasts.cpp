/*
 * Raises typed events from input actions. Most casts pass on the value as read, while the camera
 * cast first turns the stick by the main camera's heading.
 */
#include "combat/input/InputCasts.h"

#include "engine/graphics/Camera.h"

namespace PavroKit::InputSystem {

ENGINE_DESCRIBE(InputCast) {
    ENGINE_FIELD(actionName);
    ENGINE_FIELD(alwaysInvoke);
}

ENGINE_DESCRIBE(ActionInputCast) {
    type.Menu("Pavro Kit/Input/Input Casts/Action Input");
    ENGINE_FIELD(performed);
    ENGINE_FIELD(onStarted);
    ENGINE_FIELD(onCanceled);
}

ENGINE_DESCRIBE(FloatInputCast) {
    type.Menu("Pavro Kit/Input/Input Casts/Float Input");
    ENGINE_FIELD(Event);
}

ENGINE_DESCRIBE(Vector2InputCast) {
    type.Menu("Pavro Kit/Input/Input Casts/Vector2 Input");
    ENGINE_FIELD(performed);
}

ENGINE_DESCRIBE(Vector2CameraInputCast) {
    type.Menu("Pavro Kit/Input/Input Casts/Vector2 Camera Input");
}

ENGINE_DESCRIBE(Vector3InputCast) {
    type.Menu("Pavro Kit/Input/Input Casts/Vector3 Input");
    ENGINE_FIELD(performed);
}

void ActionInputCast::OnPerformed(const Engine::InputAction& action) {
    Engine::Log::Info(Engine::EnumName(action.Current().phase));
    performed.Raise();
}

void Vector2CameraInputCast::OnPerformed(const Context& context) {
    // The camera may have been enabled after the caster.
    if (!camTransform)
        FindCamera();

    // Without a camera the world's forward stands in, and the stick passes unturned.
    const Vec3 facing = camTransform ? camTransform->Forward() : Math::Forward;
    const Vec2 stick = context.ReadVec2();
    // The camera's height component is dropped, so its pitch does not tilt the result. For a
    // camera facing +x, stick (0, 1) becomes (1, 0).
    const Vec3 turned = Math::LookRotation({facing.x, 0, facing.z}) * Vec3(stick.x, 0, stick.y);
    Performed().Raise({turned.x, turned.z});
}

void Vector2CameraInputCast::FindCamera() {
    const Ref<Engine::Camera> camera = Engine::Camera::Main();
    // Stays null when there is no main camera, which makes the next OnPerformed look again.
    camTransform = camera ? camera->Owner() : nullptr;
}

}
