#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit::KUI {

ENGINE_DESCRIBE(UIElementsGroup) {
    ENGINE_FIELD(Prewarm);
}

void UIElementsGroup::OnStarted() {
    if (forceVisibilityCall)
        return;

    if (Prewarm)
        ChangeVisibilityImmediate(Visible, IgnoreEventsOnInitialization);
    else
        ChangeVisibility(Visible, IgnoreEventsOnInitialization);
}

void UIElementsGroup::PrepareElements() {
    Base::PrepareElements();
    if (UseUnscaledTime)
        for (const auto& element : AnimatedElements)
            element->UseUnscaledTime = true;
}

}
