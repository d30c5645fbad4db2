#pragma once

#include "combat/projectiles/SingleProjectile.h"

namespace PavroKit::Weaponry {

/// Homes onto its target through everything in between. Without a target it bursts where it is.
class DirectedProjectile final : public SingleProjectile {
    ENGINE_TYPE(DirectedProjectile, SingleProjectile);

protected:
    void FrameUpdate() override;

private:
    float speed = 30;
    bool lookAtTargetWhileTraveling = false;
};

}
