#pragma once

#include "core/Core.h"

namespace Engine {
class Raycaster;
}

namespace PavroKit {

namespace KUI {
class KUIElementBase;
}

/// Shows and hides a set of elements together, and takes touches only while it is shown.
class KUIScreen final : public Component {
    ENGINE_TYPE(KUIScreen, Component);

public:
    void Show(bool instant = false) { SetShown(true, instant); }
    void Hide(bool instant = false) { SetShown(false, instant); }

private:
    void SetShown(bool shown, bool instant);

    std::vector<Ref<KUI::KUIElementBase>> uiElements;
    Ref<Engine::Raycaster> graphicRaycaster;
};

}
