/*
 * Plays motions once or repeatedly after a delay. Play starts a run with a fresh token, and the
 * run awaits PlayMotion pass by pass; the derived classes decide what a pass is. isPlaying is set
 * when a run starts, and cleared by Stop or when the last pass ends by itself.
 */
#include "presentation/motions/controllers/SimpleMotionControllers.h"

namespace PavroKit::MotionFactory {

ENGINE_DESCRIBE(SimpleMotionController) {
    ENGINE_FIELD(playOnEnable);
    ENGINE_FIELD(playDelay);
    ENGINE_FIELD(wrapMode);
    ENGINE_METHOD(Play);
    ENGINE_METHOD(Stop);
}

void SimpleMotionController::OnEnabled() {
    if (playOnEnable && !isPlaying)
        Play();
}

void SimpleMotionController::Play() {
    Playing(motionCTS.Renew());
}

void SimpleMotionController::Stop() {
    motionCTS.Cancel();
    isPlaying = false;
}

Task SimpleMotionController::Playing(CancellationToken token) {
    isPlaying = true;
    OnPlayStarting();
    co_await WaitForDelay(playDelay, useUnscaledTime, token);
    // A stopped run leaves isPlaying alone, since a new Play may already have set it for its own
    // run.
    if (IsStopped(token))
        co_return;

    OnPlayStart();
    const bool repeats = wrapMode == MotionWrapMode::Loop || wrapMode == MotionWrapMode::PingPong;
    // PingPong turns round after each pass: forwards, backwards, forwards. In the other modes
    // inverted stays false.
    for (bool inverted = false;; inverted = wrapMode == MotionWrapMode::PingPong && !inverted) {
        const int firstFrame = Time::FrameCount();
        co_await PlayMotion(inverted, false, token);
        if (IsStopped(token))
            co_return;
        // A pass that takes no time would repeat for ever within this frame.
        if (!repeats || Time::FrameCount() == firstFrame)
            break;
    }
    isPlaying = false;
}

ENGINE_DESCRIBE(StateToStateMotion) {
    ENGINE_FIELD(resetStateOnPlayStarting);
    ENGINE_FIELD(motionsContainer);
}

void StateToStateMotion::OnPlayStarting() {
    // This comes before the play delay, so the motions already stand at 0 while the delay runs.
    if (resetStateOnPlayStarting)
        for (const auto& motion : motionsContainer.motions)
            motion->Seek(0, false);
}

Task StateToStateMotion::PlayMotion(bool inverted, bool instant, CancellationToken token) {
    for (const auto& motion : motionsContainer.motions)
        activeMotionTasks.Add(motion->PlayAsync(inverted, useUnscaledTime, instant, token));
    return activeMotionTasks.WhenAll(token);
}

ENGINE_DESCRIBE(IdleMotion) {
    ENGINE_FIELD(motionFrames);
}

Task IdleMotion::PlayMotion(bool, bool instant, CancellationToken token) {
    // The direction is ignored, so PingPong looks the same as Loop here.
    return PlayFrames(&motionFrames, &activeMotionTasks, instant, std::move(token));
}

}
