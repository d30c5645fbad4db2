#pragma once

#include "core/Core.h"

namespace Engine {
class AudioClip;
}

namespace PavroKit::KUI {

/// A part of the UI that shows and hides with animation: one element, or a container of elements.
class KUIElementBase : public Component {
    ENGINE_TYPE(KUIElementBase, Component);

public:
    /// A trivial change plays no sound and raises no event.
    virtual void ChangeVisibility(bool visible, bool trivial = false) = 0;
    /// Jumps to the end state.
    virtual void ChangeVisibilityImmediate(bool visible, bool trivial = false) = 0;
    void SwitchVisibility() { ChangeVisibility(!Visible); }
    void SwitchVisibilityImmediate() { ChangeVisibilityImmediate(!Visible); }

    /// Seconds from a call until its last motion has ended. Measured once.
    float GetAllHidingTime();
    float GetAllShowingTime();

    /// Raises `OnHideComplete` and deactivates the object, unless a listener shows it again.
    void DeactivateMe();
    /// Deactivates the object without an event.
    void DeactivateMe(bool forceInvisibility);
    Routine DeactivateMeAfter(float delay);

    /// The state last asked for.
    bool Visible = false;
    bool UseUnscaledTime = false;
    /// Switches the object on and off in place of any animation.
    bool UseSimpleActivation = false;
    Ref<Engine::AudioClip> ShowingClip;
    Ref<Engine::AudioClip> HidingClip;
    Event<> OnShow;
    Event<> OnHide;
    Event<> OnShowComplete;
    Event<> OnHideComplete;
    /// Makes a container's start-up change trivial.
    bool IgnoreEventsOnInitialization = false;
    bool DeactivateWhileInvisible = false;

    bool Initialized = false;

    /// A wait on the clock that it runs on.
    Engine::Wait WaitFor(float seconds) const { return Engine::Seconds(seconds, UseUnscaledTime); }

protected:
    virtual float MeasureTime(bool showing) = 0;
    void MeasureTimes();
    float TimeOf(bool showing) { return showing ? GetAllShowingTime() : GetAllHidingTime(); }

    /// Lets an animation on an inactive object start from a defined state.
    void SnapAndActivate();

    const Event<>& StartEvent(bool showing) const { return showing ? OnShow : OnHide; }
    const Event<>& CompletionEvent(bool showing) const { return showing ? OnShowComplete : OnHideComplete; }
    void RaiseStartAndCompletion(bool showing) const;
    /// A hide that ends in deactivation is completed by that instead.
    void ScheduleCompletion(bool showing, Engine::Wait wait);
    Routine RaiseAfter(Engine::Wait wait, const Event<>* event);

    /// Whether this change is to be heard; reports clips that there is no manager to play.
    bool HasSound(bool visible, bool trivial) const;
    void PlaySound(bool showing) const;

    /// Set by the first visibility call, which the start must not undo.
    bool forceVisibilityCall = false;
    RoutineHandle completion;
    RoutineHandle deactivation;

private:
    float hidingTime = 0;
    float showingTime = 0;
};

}
