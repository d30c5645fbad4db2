#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Holds motion deltas until the animator on its object reports root motion, and then applies them to another object.
class RootMotionRedirector final : public Component {
    ENGINE_TYPE(RootMotionRedirector, Component);

public:
    void SetDeltaPosition(float x, float y, float z) { deltaPosition = {x, y, z}; }
    /// In degrees.
    void SetDeltaRotation(float x, float y, float z) { deltaRotation = {x, y, z}; }

protected:
    void OnCreated() override;

private:
    void OnRootMotion();

    Ref<SceneObject> redirectTo;

    Vec3 deltaPosition{0};
    Vec3 deltaRotation{0};
};

}
