/*
 * Drives a value through timed cycles and leaves the writing of it to derived classes. Play
 * restarts the Cycling routine, which feeds eased and raw progress to ApplyMotion once a frame.
 * Every application passes through Apply, which does nothing while a reference is missing.
 */
#include "presentation/motions/objects/ObjectMotion.h"

#include "presentation/motions/Interval.h"

namespace PavroKit {

ENGINE_DESCRIBE(ObjectMotion) {
    ENGINE_FIELD(playOnEnable);
    ENGINE_FIELD(useUnscaledTime);
    ENGINE_FIELD(prewarmValue);
    ENGINE_FIELD(wrapMode);
    ENGINE_FIELD(easingType);
    ENGINE_FIELD(cycleDuration);
    ENGINE_FIELD(firstCycleDelay);
    ENGINE_FIELD(newCyclesDelay);
    ENGINE_METHOD(Play);
    ENGINE_METHOD(Stop);
    ENGINE_METHOD(Seek);
    ENGINE_METHOD(GoToNormalState);
    ENGINE_METHOD(SetPlayOnEnable);
    ENGINE_METHOD(SetCycleDuration);
}

void ObjectMotion::OnEnabled() {
    if (playOnEnable)
        Play();
}

void ObjectMotion::Play() {
    Initialize();
    isPlaying = true;
    cycles.Stop();
    cycles = StartRoutine(Cycling());
}

void ObjectMotion::Stop() {
    isPlaying = false;
    cycles.Stop();
}

void ObjectMotion::Seek(float rawT) {
    // The running cycles are not stopped, so their next step writes over this.
    Apply(Ease(rawT), rawT, false);
}

void ObjectMotion::GoToNormalState() {
    Initialize();
    if (HasReferences())
        RestoreNormalState();
}

void ObjectMotion::Initialize() {
    // The capture happens once, before a cycle has changed anything. A second one on a later Play
    // would take a half-moved value for the normal state.
    if (std::exchange(isInitialized, true))
        return;
    // A prewarmValue of 0.25 with a cycle of 0.5 seconds skips 0.125 seconds.
    prewarmDuration = prewarmValue * cycleDuration;
    if (HasReferences())
        CaptureNormalState();
    else
        Engine::Log::Error(fmt::format("The {} of '{}' is missing a reference.", GetType().ShortName(), Name()), this);
}

void ObjectMotion::Apply(float easedT, float rawT, bool inverted) {
    if (HasReferences())
        ApplyMotion(easedT, rawT, inverted);
}

Routine ObjectMotion::Cycling() {
    co_await Engine::Seconds(firstCycleDelay.GetRandomValue(), useUnscaledTime);
    float prewarm = prewarmDuration;
    for (bool inverted = false;; inverted = wrapMode == WrapMode::PingPong && !inverted) {
        // The exchange hands the prewarm to the first cycle and 0 to those after it.
        for (const Interval cycle(cycleDuration, useUnscaledTime, std::exchange(prewarm, 0)); cycle.IsRunning();) {
            Apply(Ease(cycle.Progress()), cycle.Progress(), inverted);
            co_await Engine::NextFrame();
        }
        // The last frame of the loop may fall short of the end, so the end state is applied
        // exactly.
        Apply(1, 1, inverted);
        if (wrapMode != WrapMode::PingPong && wrapMode != WrapMode::Loop)
            break;
        co_await Engine::Seconds(newCyclesDelay.GetRandomValue(), useUnscaledTime);
    }
}

}
