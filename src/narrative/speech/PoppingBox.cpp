/*
 * Turns a time within a line of speech into a scale factor, easing in from the line's start and
 * out from the hide start.
 */
#include "narrative/speech/PoppingBox.h"

namespace PavroKit {

ENGINE_DESCRIBE(PoppingBox) {
    ENGINE_FIELD(showDuration);
    ENGINE_FIELD(showEasing);
    ENGINE_FIELD(hideDuration);
    ENGINE_FIELD(hideEasing);
}

float PoppingBox::Presence(float time, float hideStartTime) const {
    if (time <= hideStartTime)
        return MotionFormulas::GetEaseFloat(ShareOf(time, showDuration), showEasing);
    return 1 - MotionFormulas::GetEaseFloat(ShareOf(time - hideStartTime, hideDuration), hideEasing);
}

}
