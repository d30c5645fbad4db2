#pragma once

#include "presentation/kui/UIElement.h"

namespace PavroKit::KUI {

/// Drives several elements as one, and adds a sound, events and deactivation of its own.
/// Groups, menus, side menus and pop-ups differ only in the steps that they override.
class ElementsContainer : public KUIElementBase {
    ENGINE_TYPE(ElementsContainer, KUIElementBase);

public:
    void ChangeVisibility(bool visible, bool trivial = false) override;
    void ChangeVisibilityImmediate(bool visible, bool trivial = false) override;

    /// Lets the listed elements capture their shown state, once.
    void InitializeElements();

    std::vector<Ref<UIElement>> AnimatedElements;

protected:
    enum class Change { Animated, Immediate };

    ElementsContainer() { DeactivateWhileInvisible = true; }

    static void Apply(Change change, UIElement& element, bool visible, bool trivial);

    float MeasureTime(bool showing) override;

    virtual void PrepareElements();
    /// Gets the container and its object ready for a change.
    virtual void BeginChange(Change change);
    virtual void DriveElements(Change change, bool visible, bool trivial);
    virtual Engine::Wait CompletionWait(float seconds) const { return WaitFor(seconds); }
    virtual void ScheduleDeactivation() = 0;
    virtual void CancelDeactivation() = 0;
    virtual bool DeactivatesOnTrivialHide() const { return true; }
};

}
