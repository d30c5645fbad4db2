#pragma once

#include "core/Core.h"

namespace PavroKit {

/// The waits of routines. They are plain values, so there is nothing to cache and none of them allocates.
class Yielders {
public:
    static Engine::Wait GetWaitForSeconds(float seconds) { return Engine::Seconds(seconds); }
    static Engine::Wait GetWaitForSecondsRealtime(float seconds) { return Engine::RealSeconds(seconds); }
    static Engine::Wait EndOfFrame() { return Engine::EndOfFrame(); }
    static Engine::Wait PhysicsStep() { return Engine::PhysicsStep(); }
};

/// Waits until the objects of a scene that is being loaded have started: to the end of this frame, or of the first one
/// when none has run yet.
inline Routine SceneSettled() {
    if (Time::FrameCount() == 0)
        co_await Engine::NextFrame();
    co_await Engine::EndOfFrame();
}

}
