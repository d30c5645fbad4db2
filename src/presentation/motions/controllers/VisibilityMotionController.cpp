/*
 * Takes an object between shown and hidden, and leaves the look of it to the OnShowRequest and
 * OnHideRequest of derived classes. Show and Hide both go through ChangeVisibility, which drops
 * needless requests and starts ChangingVisibility with a new token. That coroutine sets the state
 * around the awaited request, and calls hooks and events at both ends. The default state takes a
 * path of its own, which calls the hooks but raises no events.
 */
#include "presentation/motions/controllers/VisibilityMotionController.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit::MotionFactory {

using enum VisibilityControllerState;

namespace {

VisibilityControllerState DoneState(bool visible) {
    return visible ? Shown : Hidden;
}

VisibilityControllerState DoingState(bool visible) {
    return visible ? Showing : Hiding;
}

}

ENGINE_DESCRIBE(VisibilityMotionController) {
    ENGINE_FIELD(applyDefaultState);
    ENGINE_FIELD(defaultState);
    ENGINE_FIELD(deactivateWhileHidden);
    ENGINE_FIELD(onShowStart);
    ENGINE_FIELD(onShowComplete);
    ENGINE_FIELD(onHideStart);
    ENGINE_FIELD(onHideComplete);
    ENGINE_METHOD(Show);
    ENGINE_METHOD(Hide);
    type.Method("Show", [](VisibilityMotionController& self) { self.Show(); });
    type.Method("Hide", [](VisibilityMotionController& self) { self.Hide(); });
}

bool VisibilityMotionController::IsVisible() const {
    return state == Shown || state == Showing;
}

void VisibilityMotionController::OnStarted() {
    // A show or hide that came before the start has initialised the motions already, and the
    // default state must not override it.
    if (motionsInitialized)
        return;
    InitializeMotions(false);
    if (applyDefaultState && defaultState != None)
        defaultAnimation = ApplyingDefaultState(motionCTS.Renew());
}

void VisibilityMotionController::OnDisabled() {
    Base::OnDisabled();
    // A change caught halfway is finished at once. This goes straight to Request, so neither the
    // completion hooks nor the events are called.
    if (const std::optional<bool> visible = Destination()) {
        Request(*visible, true, false, motionCTS.Token());
        state = DoneState(*visible);
    }
}

void VisibilityMotionController::InitializeMotions(bool forced) {
    motionsInitialized = true;
    if (forced)
        state = None;
    OnInitializeMotions();
}

void VisibilityMotionController::ChangeVisibility(bool visible, bool instant) {
    // This comes before the activation below, so that an OnStarted set off by it finds
    // motionsInitialized true and applies no default state.
    if (!motionsInitialized)
        InitializeMotions(true);
    if (visible && !Owner()->IsActiveSelf())
        Owner()->SetActive(true);

    // While Showing, an animated Show ends here, but a Hide goes on and turns the motion round.
    if (!instant && (state == DoingState(visible) || state == DoneState(visible))) {
        if (PavroDebugger::Writes(LogType::Verbose))
            PavroDebugger::Log("KUI Pro",
                               fmt::format("The element's state is {}, no need to change it's visibility to {}.",
                                           Engine::EnumName(state), visible ? "True" : "False"),
                               LogType::Verbose, Owner().Get());
        return;
    }
    // This is worked out before Renew, because a default animation that has ended no longer counts
    // as a destination.
    const bool isMidAnimation = Destination().has_value() || additionalPlayingMotions.HasAnyController();
    ChangingVisibility(visible, instant, isMidAnimation, motionCTS.Renew());
}

Task VisibilityMotionController::ChangingVisibility(bool visible, bool instant, bool isMidAnimation,
                                                    CancellationToken token) {
    visible ? OnShowStarted() : OnHideStarted();
    (visible ? onShowStart : onHideStart).Raise();
    // A hook or listener may have asked for another change or disabled the object. The state is
    // still the old one here, and the newer request decides it.
    if (IsStopped(token))
        co_return;

    state = DoingState(visible);
    co_await Request(visible, instant, isMidAnimation, token);
    if (IsStopped(token))
        co_return;

    state = DoneState(visible);
    visible ? OnShowCompleted() : OnHideCompleted();
    (visible ? onShowComplete : onHideComplete).Raise();
    // A listener may have shown it again.
    if (!visible && deactivateWhileHidden && state == Hidden)
        Owner()->SetActive(false);
}

Task VisibilityMotionController::ApplyingDefaultState(CancellationToken token) {
    // Showing first jumps to hidden and then animates to shown, while Shown is applied at once.
    // Interrupted counts as visible and is also applied at once.
    const bool visible = defaultState != Hidden && defaultState != Hiding;
    const bool animated = defaultState == DoingState(visible);
    if (animated) {
        co_await Request(!visible, true, false, token);
        if (IsStopped(token))
            co_return;
    }

    visible ? OnShowStarted() : OnHideStarted();
    co_await Request(visible, !animated, false, token);
    if (IsStopped(token))
        co_return;
    visible ? OnShowCompleted() : OnHideCompleted();
    state = DoneState(visible);
}

Task VisibilityMotionController::Request(bool visible, bool instant, bool isMidAnimation, CancellationToken token) {
    return visible ? OnShowRequest(instant, isMidAnimation, std::move(token))
                   : OnHideRequest(instant, isMidAnimation, std::move(token));
}

std::optional<bool> VisibilityMotionController::Destination() const {
    // The state stays None while the default animation runs, so defaultState stands in for it:
    // Hiding gives false, and Shown gives no destination.
    const VisibilityControllerState current = state == None && !defaultAnimation.IsDone() ? defaultState : state;
    if (current == Showing || current == Hiding)
        return current == Showing;
    return std::nullopt;
}

}
