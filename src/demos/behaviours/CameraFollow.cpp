/*
 * Moves its owner along with the target by an offset taken once, when the component starts.
 */
#include "demos/behaviours/CameraFollow.h"

namespace PavroKit::Demos {

ENGINE_DESCRIBE(CameraFollow) {
    ENGINE_FIELD(target);
}

void CameraFollow::OnStarted() {
    offset = Owner()->Position() - target->Position();
}

void CameraFollow::LateFrameUpdate() {
    if (target)
        Owner()->SetPosition(target->Position() + offset);
}

}
