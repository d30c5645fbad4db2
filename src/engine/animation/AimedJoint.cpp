/*
 * Undoes its own last turn, if that still stands, before turning anew, so each turn starts from
 * the rotation found without it.
 */
#include "engine/animation/AimedJoint.h"

#include "engine/math/Math.h"

namespace Engine {

void AimedJoint::Turn(SceneObject& object, Quat worldRotation, float weight) {
    if (std::exchange(written, std::nullopt) == object.LocalRotation())
        object.SetLocalRotation(animated);
    if (weight > 0) {
        animated = object.LocalRotation();
        object.SetRotation(Math::Slerp(object.Rotation(), worldRotation, weight));
        written = object.LocalRotation();
    }
}

}
