#pragma once

#include "engine/loop/Global.h"

namespace Engine {

/// The frame clock. Every reading is constant within a frame; inside a physics step, game time is the step's.
class Time {
public:
    static constexpr float physicsStep = 0.02f;

    /// Game seconds since the launch, which follow the time scale.
    static float Now() { return static_cast<float>(Clock().now); }
    /// The same, to the clock's full precision. A float of the seconds since the launch parts from it by more than a
    /// twentieth of a millisecond after some seventeen minutes; a time that must fall on the same frame in every launch
    /// that rebuilds it, such as the end of a wait kept in the save, is held in this.
    static double PreciseNow() { return Clock().now; }
    static float Delta() { return Clock().delta; }
    static float RealNow() { return static_cast<float>(Clock().realNow); }
    static float RealDelta() { return Clock().realDelta; }

    /// For code that has a switch between the two clocks.
    static float Now(bool realTime) { return realTime ? RealNow() : Now(); }
    static float Delta(bool realTime) { return realTime ? RealDelta() : Delta(); }

    /// 0 until the first frame.
    static int FrameCount() { return Clock().frameCount; }

    static float Scale() { return Clock().scale; }
    /// Holds from the next frame on. At 0, frames, routines and UI go on, and physics stands.
    static void SetScale(float scale) { Clock().scale = scale > 0 ? std::min(scale, 100.f) : 0; }

private:
    friend class App;
    friend class Scheduler;

    struct State {
        double now = 0;
        double realNow = 0;
        float delta = 0;
        float realDelta = 0;
        float scale = 1;
        int frameCount = 0;
    };

    static State& Clock() { return Global<State>(); }
};

}
