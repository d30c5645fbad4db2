/*
 * Re-applies a rotation or a position to the owner from the engine's update messages, after the
 * frame's other movement where it uses the late update.
 */
#include "presentation/behaviours/Followers.h"

#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"

namespace PavroKit {

ENGINE_DESCRIBE(Billboard) {
    ENGINE_FIELD(workInEditMode);
}

void Billboard::OnStarted() {
    if (const Ref<Engine::Camera> main = Engine::Camera::Main())
        cam = main->Owner();
    if (workInEditMode)
        FaceCamera();
}

void Billboard::FaceCamera() const {
    // Copies the camera's direction instead of aiming at its position, so billboards anywhere on
    // the screen stay parallel.
    if (cam)
        Owner()->SetForward(cam->Forward());
}

ENGINE_DESCRIBE(MaintainGlobalEuler) {
    ENGINE_FIELD(globalEuler);
    ENGINE_FIELD(updateAt);
    ENGINE_METHOD(UpdateEuler);
}

void MaintainGlobalEuler::UpdateIf(bool wanted) {
    if (wanted)
        UpdateEuler();
}

ENGINE_DESCRIBE(UICursor) {}

void UICursor::LateFrameUpdate() {
    Owner()->SetPosition(Vec3(Engine::Input::PointerPosition(), 0));
}

}
