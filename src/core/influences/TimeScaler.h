#pragma once

namespace PavroKit {

/// The only writer of the game's time scale. The lowest requested scale applies, and 1 when there is no request; an id
/// that restates its request takes over even with a higher one.
class TimeScaler {
public:
    static void SetTimeScale(std::string_view controllerId, float timeScale);
    /// `duration` is in real seconds.
    static void SetTimeScaleForDuration(std::string_view controllerId, float timeScale, float duration);
    static void RemoveTimeScaleControl(std::string_view controllerId);
    static void RemoveAllTimeScaleControls();

    /// Off lets the highest requested scale win.
    static void SetPrioritizeLowerScale(bool prioritize);
};

}
