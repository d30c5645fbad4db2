#pragma once

#include "core/Core.h"

namespace PavroKit {

/// A stretch of game or real time that begins when it is made, for the loops that animate over it.
class Interval {
public:
    /// With a `headStart` it has been running for that many seconds already.
    explicit Interval(float duration, bool realTime = false, float headStart = 0)
        : start(Time::Now(realTime) - headStart), duration(duration), realTime(realTime) {}

    /// One of no length is over at once.
    bool IsRunning() const { return Time::Now(realTime) < start + duration; }
    /// From 0 to 1, while it is running.
    float Progress() const { return (Time::Now(realTime) - start) / duration; }

private:
    float start;
    float duration;
    bool realTime;
};

}
