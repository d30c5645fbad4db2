/*
 * Holds the settings for a steady turn and for an optional random rotation on enabling.
 */
#pragma once

#include "core/Core.h"

namespace PavroKit {

/// Spins its object.
class AutoRotate final : public Component {
    ENGINE_TYPE(AutoRotate, Component);

public:
    enum class Space { Self, World };

protected:
    void OnEnabled() override;
    void FrameUpdate() override;

private:
    /// Degrees per second about each axis.
    Vec3 direction{0};
    Space space = Space::Self;
    bool useUnscaledTime = false;
    bool applyRandomRotationOnEnable = false;
    // Each axis is drawn separately between its values in these two.
    Vec3 minRandomRoation{0};
    Vec3 maxRandomRoation{0};
};

}
