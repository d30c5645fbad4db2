/*
 * Declares a component whose public methods are bound to buttons by name, and which keeps just
 * enough state to undo its two toggles.
 */
#pragma once

#include "core/Core.h"

namespace Engine {
class Rect;
}

namespace PavroKit {
class TooltipObject;
namespace KUtilities {
class KCamera;
class KCameraView;
}
}

namespace PavroKit::Demos {

/// Lets the Gallery's buttons reach the services that only code can call.
class GalleryActions final : public Component {
    ENGINE_TYPE(GalleryActions, Component);

public:
    void AskQuestion();
    void ShowBubble(const Ref<Engine::Rect>& beside);
    void ToggleTooltip();
    void ToggleHighlight(const Ref<Engine::Rect>& target);
    void Frame(const Ref<KUtilities::KCameraView>& view);
    void ShakeAndFlash();

private:
    Ref<TooltipObject> tooltip;
    Ref<KUtilities::KCamera> camera;

    // The id that Tooltip::Show returned, needed to hide it again; -1 while none is shown.
    int shownTooltip = -1;
    bool highlighting = false;
};

}
