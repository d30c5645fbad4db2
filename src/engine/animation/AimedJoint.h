#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

/// Lays a turn over an object's animated rotation, frame after frame, without the turns adding up.
class AimedJoint {
public:
    /// Turns `object` by `weight` of the way from its animated rotation to `worldRotation`; 0 lets go of it.
    void Turn(SceneObject& object, Quat worldRotation, float weight);

private:
    Quat animated;
    /// While the object still has this local rotation, no one else has written to it.
    std::optional<Quat> written;
};

}
