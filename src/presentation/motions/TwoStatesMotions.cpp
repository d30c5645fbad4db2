/*
 * Writes a rotation or scale blended between two authored values, as long as the object is there.
 */
#include "presentation/motions/TwoStatesMotions.h"

namespace PavroKit::MotionFactory {

ENGINE_DESCRIBE(TwoStatesMotion) {}

void TwoStatesMotion::SeekEased(float t) {
    if (IsReferenceAvailable())
        SeekState(t);
}

ENGINE_DESCRIBE(TwoStatesEulerMotion) {}

void TwoStatesEulerMotion::SeekState(float t) {
    // Both angle sets become quaternions before the blend, which may run past either state.
    references.transform->SetRotation(Math::SlerpUnclamped(Math::FromEuler(stateA), Math::FromEuler(stateB), t));
}

ENGINE_DESCRIBE(TwoStatesScaleMotion) {}

void TwoStatesScaleMotion::SeekState(float t) {
    references.transform->SetLocalScale(Math::LerpUnclamped(stateA, stateB, t));
}

}
