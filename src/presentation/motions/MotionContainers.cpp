/*
 * Passes the controller and the request to capture start-up values down through the frames, in
 * list order, to the motions in each one.
 */
#include "presentation/motions/MotionContainers.h"

namespace PavroKit::MotionFactory {

ENGINE_DESCRIBE(TargetedMotionFrames) {
    ENGINE_FIELD(frames);
    type.ShortForm("frames");
}

void TargetedMotionFrames::SetController(Component& controller) const {
    for (const TargetedMotionContainer& frame : frames)
        frame.SetController(controller);
}

void TargetedMotionFrames::CaptureInitialState() const {
    for (const TargetedMotionContainer& frame : frames)
        frame.CaptureInitialState();
}

}
