#pragma once

#include "presentation/kui/KUIElementBase.h"

namespace PavroKit {

/// Shows or hides an element, if there is one, at once or with its animation.
inline void SetVisibility(const Ref<KUI::KUIElementBase>& element, bool visible, bool instant) {
    if (!element)
        return;
    if (instant)
        element->ChangeVisibilityImmediate(visible);
    else
        element->ChangeVisibility(visible);
}

}
