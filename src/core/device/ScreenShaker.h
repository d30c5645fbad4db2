#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Marks a camera as one that the `ScreenShaker` may be given.
class ShakeableCamera final : public Component {
    ENGINE_TYPE(ShakeableCamera, Component);
};

/// Where abilities, AI tasks and projectiles ask for a screen shake. It takes the requests and moves no camera.
class ScreenShaker {
public:
    /// Start-up hook, after the first scene. There is nothing to set up.
    static void Initialize() {}

    static void RegisterCamera(const Ref<ShakeableCamera>& camera);
    static void UnregisterCamera(const Ref<ShakeableCamera>& camera);

    /// Replaces the shake that is running.
    static void Shake(float amplitude, float frequency, float duration);
};

}
