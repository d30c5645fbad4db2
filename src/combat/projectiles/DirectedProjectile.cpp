/*
 * Moves a homing projectile toward its target's damage point on each frame, and reports the
 * arrival once it is close enough or has no such point.
 */
#include "combat/projectiles/DirectedProjectile.h"

namespace PavroKit::Weaponry {

namespace {

constexpr float arrivalSqrDistance = 0.01f;

}

ENGINE_DESCRIBE(DirectedProjectile) {
    ENGINE_FIELD(speed);
    ENGINE_FIELD(lookAtTargetWhileTraveling);
}

void DirectedProjectile::FrameUpdate() {
    if (!isActive)
        return;

    SceneObject& self = *Owner();
    if (targetDamagePoint) {
        const Vec3 goal = targetDamagePoint->Position();
        // Turned before the step, which may end on the goal and leave no direction to it.
        if (lookAtTargetWhileTraveling && !Math::Approximately(self.Position(), goal))
            self.LookAt(goal);
        self.SetPosition(Math::MoveTowards(self.Position(), goal, speed * Time::Delta()));
        // Both sides are squared, so 0.01 stands for a distance of 0.1; a step that ends nearer
        // arrives in this same frame.
        if (Math::SqrDistance(self.Position(), goal) >= arrivalSqrDistance)
            return;
    }
    Arrive(Target(), self.Position(), -self.Forward());
}

}
