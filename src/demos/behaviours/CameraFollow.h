#pragma once

#include "core/Core.h"

namespace PavroKit::Demos {

/// Keeps the distance from its target that it had when it started.
class CameraFollow final : public Component {
    ENGINE_TYPE(CameraFollow, Component);

protected:
    void OnStarted() override;
    void LateFrameUpdate() override;

private:
    Ref<SceneObject> target;

    Vec3 offset;
};

}
