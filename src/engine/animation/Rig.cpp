/*
 * Turns objects in the Constraints frame step towards a rotation derived from a target. Subclasses
 * supply the goal, `Step` works out the share, and the joint gets both.
 */
#include "engine/animation/Rig.h"

#include "engine/loop/FrameSteps.h"
#include "engine/math/Math.h"

namespace Engine {

ENGINE_FRAME_STEP(Constraints, RigConstraint::StepAll);

ENGINE_DESCRIBE(Rig) {
    ENGINE_FIELD(weight);
}

ENGINE_DESCRIBE(RigConstraint) {
    ENGINE_FIELD(constrained);
    ENGINE_FIELD(target);
    ENGINE_FIELD(weight);
    ENGINE_FIELD(offset);
}

void RigConstraint::OnEnabled() {
    // Looked up on enabling only, so a rig added above later isn't noticed until the next time.
    rig = Owner()->GetComponentInParents<Rig>();
    StartStepping();
}

void RigConstraint::OnDisabled() {
    joint.Turn(Turned(), Math::Identity, 0);
}

bool RigConstraint::Step() {
    const auto goal = target ? Goal(Turned(), *target) : std::nullopt;
    const float share = goal ? weight * (rig ? rig->Weight() : 1) : 0;
    joint.Turn(Turned(), goal.value_or(Math::Identity) * Math::FromEuler(offset), share);
    return true;
}

ENGINE_DESCRIBE(AimConstraint) {
    ENGINE_FIELD(level);
}

std::optional<Quat> AimConstraint::Goal(const SceneObject& turned, const SceneObject& source) const {
    Vec3 direction = source.Position() - turned.Position();
    if (level)
        direction.y = 0;
    // Too short a direction has no heading, as when the target is straight above and `level` has
    // removed the height.
    return Math::Length(direction) > Math::TinyLength ? std::optional(Math::LookRotation(direction)) : std::nullopt;
}

ENGINE_DESCRIBE(RotationConstraint) {}

}
