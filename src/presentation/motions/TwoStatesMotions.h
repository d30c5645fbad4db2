/*
 * Defines motions between two authored values. Neither end depends on where the object is, so
 * there is nothing to capture before a play: SeekEased checks the reference and SeekState writes.
 */
#pragma once

#include "presentation/motions/Motion.h"
#include "presentation/motions/MotionSelfReferences.h"

namespace PavroKit::MotionFactory {

/// Animates from one authored value to another; an inverted play runs back.
class TwoStatesMotion : public Motion {
    ENGINE_TYPE(TwoStatesMotion, Motion);

public:
    void SeekEased(float t) override;

protected:
    // Called only with the object present. 0 gives `stateA` and 1 gives `stateB`.
    virtual void SeekState(float t) = 0;
};

template <class T>
class GenericTwoStatesMotion : public TwoStatesMotion {
    ENGINE_TEMPLATE(GenericTwoStatesMotion, TwoStatesMotion) {
        ENGINE_FIELD(stateA);
        ENGINE_FIELD(stateB);
    }

protected:
    // With a scale of 1 here and 3 in `stateB`, a `t` of 0.5 writes 2.
    T stateA{};
    T stateB{};
};

using TwoStatesTransformMotion = MotionOf<GenericTwoStatesMotion<Vec3>, TransformMotionSelfReferences>;

class TwoStatesEulerMotion final : public TwoStatesTransformMotion {
    ENGINE_TYPE(TwoStatesEulerMotion, TwoStatesTransformMotion);

    std::string_view MotionName() const override { return "Euler Motion"; }
    void SeekState(float t) override;
};

class TwoStatesScaleMotion final : public TwoStatesTransformMotion {
    ENGINE_TYPE(TwoStatesScaleMotion, TwoStatesTransformMotion);

    std::string_view MotionName() const override { return "Scale Motion"; }
    void SeekState(float t) override;
};

}
