/*
 * Passes one show or hide call on to a list of elements, and switches the raycaster at once even
 * if the elements are not changed instantly.
 */
#include "presentation/panels/KUIScreen.h"

#include "engine/ui/Canvas.h"
#include "presentation/kui/ElementVisibility.h"

namespace PavroKit {

ENGINE_DESCRIBE(KUIScreen) {
    ENGINE_FIELD(uiElements);
    ENGINE_FIELD(graphicRaycaster);
    // Default arguments are not part of a method's type, so the forms without an argument need
    // their own wrappers.
    type.Method("Show", [](KUIScreen& self) { self.Show(); });
    type.Method("Hide", [](KUIScreen& self) { self.Hide(); });
    ENGINE_METHOD(Show);
    ENGINE_METHOD(Hide);
}

void KUIScreen::SetShown(bool shown, bool instant) {
    for (const auto& element : uiElements)
        SetVisibility(element, shown, instant);
    if (graphicRaycaster)
        graphicRaycaster->SetEnabled(shown);
}

}
