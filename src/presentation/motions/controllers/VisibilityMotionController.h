#pragma once

#include "core/influences/ControlReceiver.h"
#include "presentation/motions/controllers/MotionController.h"

namespace PavroKit::MotionFactory {

enum class VisibilityControllerState { Shown = 0, Showing = 1, Hidden = 2, Hiding = 3, Interrupted = 4, None = 5 };

/// Shows and hides its object with motions, turns round halfway when asked for the opposite, and never leaves it half
/// shown. Its kinds decide what a show and a hide look like.
class VisibilityMotionController : public MotionController {
    ENGINE_TYPE(VisibilityMotionController, MotionController);

public:
    /// An animated request for the state that it is in, or on its way to, is ignored; an instant one applies it again.
    /// An instant change ends inside the call, unless it cut another short: then it ends on the next frame.
    void Show(bool instant = false) { ChangeVisibility(true, instant); }
    void Hide(bool instant = false) { ChangeVisibility(false, instant); }

    VisibilityControllerState State() const { return state; }
    /// Shown or showing.
    bool IsVisible() const;

    Event<>& OnShowStart() { return onShowStart; }
    Event<>& OnShowComplete() { return onShowComplete; }
    Event<>& OnHideStart() { return onHideStart; }
    Event<>& OnHideComplete() { return onHideComplete; }

protected:
    void OnStarted() override;
    void OnDisabled() override;

    void InitializeMotions(bool forced);

    /// Before the first show, hide or default state, while the object is still laid out as shown.
    virtual void OnInitializeMotions() = 0;
    virtual Task OnShowRequest(bool instant, bool isMidAnimation, CancellationToken token) = 0;
    virtual Task OnHideRequest(bool instant, bool isMidAnimation, CancellationToken token) = 0;
    virtual void OnShowStarted() {}
    virtual void OnShowCompleted() {}
    virtual void OnHideStarted() {}
    virtual void OnHideCompleted() {}

    /// While a kind holds this, every change starts from the object's current values.
    ControlReceiver additionalPlayingMotions;

private:
    void ChangeVisibility(bool visible, bool instant);
    Task ChangingVisibility(bool visible, bool instant, bool isMidAnimation, CancellationToken token);
    Task ApplyingDefaultState(CancellationToken token);
    Task Request(bool visible, bool instant, bool isMidAnimation, CancellationToken token);
    /// The visibility that a running change or default animation is on its way to.
    std::optional<bool> Destination() const;

    bool applyDefaultState = true;
    VisibilityControllerState defaultState = VisibilityControllerState::Shown;
    bool deactivateWhileHidden = false;
    Event<> onShowStart;
    Event<> onShowComplete;
    Event<> onHideStart;
    Event<> onHideComplete;

    VisibilityControllerState state = VisibilityControllerState::None;
    Task defaultAnimation;
    bool motionsInitialized = false;
};

}
