/*
 * Plays lists of visibility motions together to show and hide an object, and can loop key poses
 * while it is shown. Set-up fixes the directions and captures the shown values, which later plays
 * rely on. A completed show starts the stay loop. A starting hide cancels it and eases back the
 * properties that no out motion covers, and a completed hide cuts short a revert that is still
 * running.
 */
#include "presentation/motions/controllers/InOutMotionControllers.h"

namespace PavroKit::MotionFactory {

namespace {

// Marks a running stay loop in `additionalPlayingMotions`, where IsStayMotionPlaying looks for it.
constexpr std::string_view stayMotionId = "stayMotoin";

}

ENGINE_DESCRIBE(InOutMotionController) {
    ENGINE_FIELD(inMotions);
    ENGINE_FIELD(outMotions);
}

void InOutMotionController::OnInitializeMotions() {
    for (const auto& motion : inMotions.motions)
        motion->SetVisibilityDirection(true);
    for (const auto& motion : outMotions.motions) {
        motion->SetVisibilityDirection(false);
        // With opacity only in the out list, no in motion would bring it back after a hide, so
        // such motions are kept for OnShowRequest.
        if (!inMotions.Covers(*motion))
            uniqueOutMotions.push_back(motion.get());
    }
    inMotions.CaptureInitialState();
    outMotions.CaptureInitialState();
}

Task InOutMotionController::OnShowRequest(bool instant, bool isMidAnimation, CancellationToken token) {
    // Done before the in motions play, as none of them animates these properties.
    for (VisibilityMotion* motion : uniqueOutMotions)
        motion->RestoreShownState();
    return PlayTogether(inMotions, instant, isMidAnimation, token);
}

Task InOutMotionController::OnHideRequest(bool instant, bool isMidAnimation, CancellationToken token) {
    return PlayTogether(outMotions, instant, isMidAnimation, token);
}

Task InOutMotionController::PlayTogether(const VisibilityMotionContainer& container, bool instant, bool isMidAnimation,
                                         const CancellationToken& token) {
    for (const auto& motion : container.motions) {
        // Must be set before the play starts, because the seeks choose their start value by it.
        motion->SetInterruptedMotionFlag(isMidAnimation);
        activeMotionTasks.Add(motion->PlayAsync(false, useUnscaledTime, instant, token));
    }
    return activeMotionTasks.WhenAll(token);
}

ENGINE_DESCRIBE(InStayOutMotionController) {
    ENGINE_FIELD(revertDuration);
    ENGINE_FIELD(revertEasing);
    ENGINE_FIELD(stayMotions);
}

void InStayOutMotionController::OnEnabled() {
    // Restarts the loop that OnDisabled cancelled, if the controller still counts as shown.
    if (State() == VisibilityControllerState::Shown)
        OnShowCompleted();
}

void InStayOutMotionController::OnDisabled() {
    Base::OnDisabled();
    // Puts the uncovered properties back at once, so that a half-played pose isn't kept while
    // disabled.
    if (IsStayMotionPlaying() || IsRevertMotionPlaying())
        RevertAtOnce();
    stayMotionCTS.Cancel();
}

void InStayOutMotionController::OnDestroyed() {
    Base::OnDestroyed();
    stayMotionCTS.Cancel();
    revertMotionCTS.Cancel();
}

void InStayOutMotionController::OnInitializeMotions() {
    Base::OnInitializeMotions();
    stayMotions.CaptureInitialState();
    stayMotions.SetController(*this);
    for (const TargetedMotionContainer& frame : stayMotions.frames)
        for (const auto& motion : frame.motions)
            if (!outMotions.Covers(*motion))
                stayMotionsNotFoundInOut.push_back(motion.get());
}

void InStayOutMotionController::OnShowCompleted() {
    // An inactive object gets no loop here. OnEnabled starts it later if the state is still Shown.
    if (Owner()->IsActiveInHierarchy() && !stayMotions.frames.empty())
        PlayingStayMotion(stayMotionCTS.Renew());
}

void InStayOutMotionController::OnHideStarted() {
    if (!IsStayMotionPlaying())
        return;
    // The loop is cancelled before the reverts begin, since both write the same properties.
    stayMotionCTS.Cancel();
    const CancellationToken token = revertMotionCTS.Renew();
    for (TargetedMotion* motion : stayMotionsNotFoundInOut)
        activeRevertingMotionTasks.Add(
            motion->RevertToInitialState(revertDuration, revertEasing, useUnscaledTime, token));
}

void InStayOutMotionController::OnHideCompleted() {
    // With a `revertDuration` of 1 and a hide that takes 0.3, the revert is still under way here
    // and jumps to its end.
    if (IsRevertMotionPlaying())
        RevertAtOnce();
}

Task InStayOutMotionController::PlayingStayMotion(CancellationToken token) {
    // If loop 1 is cancelled and loop 2 starts before it ends, loop 1 finds 2 in `newestStayLoop`
    // and leaves the id alone.
    const unsigned loop = ++newestStayLoop;
    additionalPlayingMotions.AddController(stayMotionId);
    while (!IsStopped(token)) {
        const int firstFrame = Time::FrameCount();
        co_await PlayFrames(&stayMotions, &activeStayMotionTasks, false, token);
        // Frames whose motions take no time can finish within one frame. Without this wait the
        // loop would spin and never let that frame end.
        if (Time::FrameCount() == firstFrame)
            co_await Engine::NextFrame();
    }
    // A cancelled loop ends a frame late, and by then the id may belong to its successor.
    if (loop == newestStayLoop)
        additionalPlayingMotions.RemoveController(stayMotionId);
}

bool InStayOutMotionController::IsStayMotionPlaying() const {
    return additionalPlayingMotions.IsAController(stayMotionId);
}

void InStayOutMotionController::RevertAtOnce() {
    // Cancelled first, so the eased revert can't write an in-between value over the captured one.
    revertMotionCTS.Cancel();
    for (TargetedMotion* motion : stayMotionsNotFoundInOut)
        motion->RevertToInitialState();
}

}
