/*
 * Turns pointer movement into drag events while control is on. A press away from scene objects
 * starts the drag, and reports begin on the next frame.
 */
#include "combat/input/DragMove.h"

#include "core/utilities/KHelper.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace PavroKit {

using Engine::Input;

ENGINE_DESCRIBE(DragMove) {
    ENGINE_FIELD(sensitivity);
    ENGINE_METHOD(ChangeControlableState);
}

void DragMove::ChangeControlableState(bool on) {
    screenSize = Engine::Screen::Size();
    isControlable = on;
    if (!on)
        active = false;
}

void DragMove::FrameUpdate() {
    if (!isControlable)
        return;

    const Vec2 pointer = Input::PointerPosition();
    // Updated without a drag too, so that a new drag does not start with a jump from an old
    // position.
    const Vec2 moved = pointer - std::exchange(lastPointerPos, pointer);
    if (!active) {
        active = Input::WasPointerPressed() && !KHelper::IsPointerOverSceneObject();
        return;
    }

    OnValueChange.Raise({moved / screenSize * sensitivity, 0});
    if (!Input::IsPointerHeld())
        active = false;
}

}
