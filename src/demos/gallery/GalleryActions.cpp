/*
 * Gives each button of the gallery one method to call, which passes fixed sample content to a
 * popup, bubble, tooltip, highlighter or camera. Most calls are fired and forgotten; the tooltip
 * and the highlight are toggles, so the component remembers their state between presses.
 */
#include "demos/gallery/GalleryActions.h"

#include "engine/ui/Rect.h"
#include "presentation/camera/KCamera.h"
#include "presentation/services/FleetingMessages.h"
#include "presentation/services/GenericPopup.h"
#include "presentation/services/InfoBubble.h"
#include "presentation/services/Tooltip.h"
#include "presentation/services/UIHighlighter.h"

namespace PavroKit::Demos {

ENGINE_DESCRIBE(GalleryActions) {
    ENGINE_FIELD(tooltip);
    ENGINE_FIELD(camera);
    ENGINE_METHOD(AskQuestion);
    ENGINE_METHOD(ShowBubble);
    ENGINE_METHOD(ToggleTooltip);
    ENGINE_METHOD(ToggleHighlight);
    ENGINE_METHOD(Frame);
    ENGINE_METHOD(ShakeAndFlash);
}

void GalleryActions::AskQuestion() {
    GenericPopup::ShowBasic(
        "Question", "Code fills this popup in. Do you like it?", "Yes", "No",
        [] { FleetingMessages::Show("Glad to hear it."); },
        [] { FleetingMessages::Show("It has other styles, too."); });
}

void GalleryActions::ShowBubble(const Ref<Engine::Rect>& beside) {
    InfoBubbleHandler::Show(beside, Side::Top, "It stays on the screen, and goes with the next press.", "Info bubble");
}

void GalleryActions::ToggleTooltip() {
    // Hiding is tried first, and its result decides. If nothing was hidden, for instance on the
    // first press with -1, the tooltip is shown and its new id kept for the next press.
    shownTooltip = Tooltip::Hide(shownTooltip)
                       ? -1
                       : Tooltip::Show("Tooltip", "A fixed panel that code reaches by its id.", tooltip->ID());
}

void GalleryActions::ToggleHighlight(const Ref<Engine::Rect>& target) {
    // The flag belongs to the component, not to the target: a second press clears the highlight
    // even if it passes another target.
    highlighting = !highlighting;
    if (highlighting) {
        UIHighlighter::Highlight(target->Owner());
        UIHighlighter::PointAt(target);
    } else {
        UIHighlighter::RemoveAllHighlightedObjects();
        UIHighlighter::RemovePointer();
    }
}

void GalleryActions::Frame(const Ref<KUtilities::KCameraView>& view) {
    camera->CoverView(view, 0, 0.6f);
}

void GalleryActions::ShakeAndFlash() {
    camera->Shake(0.3f, 0.4f);
    camera->Flash({Color::White, 0.8f, 0.05f, 0.05f, 0.3f});
}

}
