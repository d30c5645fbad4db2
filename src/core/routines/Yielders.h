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

}
