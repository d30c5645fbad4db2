/*
 * Turns requests for a time scale into one value through a single global InfluenceReceiver, whose
 * callbacks write the winner, or 1 when none is left. A timed request is a coroutine that sets and
 * removes its scale around a wait.
 */
#include "core/influences/TimeScaler.h"

#include "core/influences/InfluenceReceiver.h"
#include "core/routines/GeneralCoroutinePlayer.h"

namespace PavroKit {

namespace {

struct State {
    bool prioritizeLowerScale = true;
    // The comparison is strict, so a newcomer with an equal scale does not take over: while 0.5
    // decides, 0.2 replaces it and another 0.5 does not. The rule captures `this`, so a State must
    // not be copied or moved.
    InfluenceReceiver<float> influenceReceiver{
        [this](float scale, float deciding) { return prioritizeLowerScale ? scale < deciding : scale > deciding; },
        &Time::SetScale, nullptr, [] { Time::SetScale(1); }};
};

// The id is held by value, because the coroutine outlives the call that passed a view of it.
Routine HoldTimeScale(std::string controllerId, float timeScale, float duration) {
    TimeScaler::SetTimeScale(controllerId, timeScale);
    // A wait in scaled time would never end while the scale is 0.
    co_await Engine::RealSeconds(duration);
    TimeScaler::RemoveTimeScaleControl(controllerId);
}

}

void TimeScaler::SetTimeScale(std::string_view controllerId, float timeScale) {
    Engine::Global<State>().influenceReceiver.AddInfluence(controllerId, timeScale);
}

void TimeScaler::SetTimeScaleForDuration(std::string_view controllerId, float timeScale, float duration) {
    GeneralCoroutinePlayer::StartCoroutine(HoldTimeScale(std::string(controllerId), timeScale, duration));
}

void TimeScaler::RemoveTimeScaleControl(std::string_view controllerId) {
    Engine::Global<State>().influenceReceiver.RemoveInfluence(controllerId);
}

void TimeScaler::RemoveAllTimeScaleControls() {
    Engine::Global<State>().influenceReceiver.RemoveAllInfluences();
}

void TimeScaler::SetPrioritizeLowerScale(bool prioritize) {
    // This elects nobody anew: the scale in force stays until a later request or removal changes
    // it.
    Engine::Global<State>().prioritizeLowerScale = prioritize;
}

}
