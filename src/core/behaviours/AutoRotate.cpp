/*
 * Turns its owner a little on every frame, and can first give it a random rotation each time it is
 * enabled.
 */
#include "core/behaviours/AutoRotate.h"

#include "engine/math/Random.h"

namespace PavroKit {

ENGINE_DESCRIBE(AutoRotate) {
    ENGINE_FIELD(direction);
    ENGINE_FIELD(space);
    ENGINE_FIELD(useUnscaledTime);
    ENGINE_FIELD(applyRandomRotationOnEnable);
    ENGINE_FIELD(minRandomRoation);
    ENGINE_FIELD(maxRandomRoation);
}

void AutoRotate::OnEnabled() {
    if (!applyRandomRotationOnEnable)
        return;

    Vec3 angles;
    for (int axis = 0; axis < 3; ++axis)
        angles[axis] = Engine::Random::Range(minRandomRoation[axis], maxRandomRoation[axis]);
    Owner()->SetEulerAngles(angles);
}

void AutoRotate::FrameUpdate() {
    // The turn multiplies on the right for the object's own axes and on the left for the world's.
    // Normalizing keeps rounding errors from building up over many frames.
    const Quat turn = Math::FromEuler(direction * Time::Delta(useUnscaledTime));
    SceneObject& object = *Owner();
    if (space == Space::Self)
        object.SetLocalRotation(glm::normalize(object.LocalRotation() * turn));
    else
        object.SetRotation(glm::normalize(turn * object.Rotation()));
}

}
