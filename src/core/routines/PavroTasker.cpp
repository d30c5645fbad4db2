/*
 * Waits by checking the scaled or the real clock once per frame against an end time computed at
 * the start.
 */
#include "core/routines/PavroTasker.h"

namespace PavroKit {

namespace {

Task WaitOnClock(float seconds, bool realTime, CancellationToken cancellationToken) {
    const float end = Time::Now(realTime) + seconds;
    while (Time::Now(realTime) < end) {
        co_await Engine::NextFrame();
        // Looked at only after a frame has passed, so a wait of zero seconds never reads the
        // token.
        if (cancellationToken.IsCancelled())
            break;
    }
}

}

Task PavroTasker::Wait(float seconds, CancellationToken cancellationToken) {
    return WaitOnClock(seconds, false, std::move(cancellationToken));
}

Task PavroTasker::WaitUnscaled(float seconds, CancellationToken cancellationToken) {
    return WaitOnClock(seconds, true, std::move(cancellationToken));
}

}
