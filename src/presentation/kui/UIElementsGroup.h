#pragma once

#include "presentation/kui/ElementsContainer.h"

namespace PavroKit::KUI {

/// The plain container, which most screens show and hide through. It starts in the state that it was authored with.
class UIElementsGroup final : public ElementsContainer {
    ENGINE_TYPE(UIElementsGroup, ElementsContainer);

public:
    /// The start-up change is immediate.
    bool Prewarm = true;

protected:
    void OnStarted() override;
    void PrepareElements() override;
    /// What is trivial for a group is not for its elements.
    void DriveElements(Change change, bool visible, bool) override { Base::DriveElements(change, visible, false); }
    void ScheduleDeactivation() override { deactivation = StartRoutine(DeactivateMeAfter(GetAllHidingTime())); }
    void CancelDeactivation() override { deactivation.Stop(); }
    bool DeactivatesOnTrivialHide() const override { return false; }
};

}
