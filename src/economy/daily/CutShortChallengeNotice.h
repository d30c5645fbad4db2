#pragma once

#include "core/Core.h"

namespace Engine {
class Label;
}

namespace PavroKit::KUI {
class UIElementsGroup;
}

namespace PavroKit::MetaGame {

/// Tells the player, as the home scene opens, that the game closed in the middle of a challenge, so that challenge was
/// lost and another try at its day costs what a past day's does. It comes again at every launch until it is answered.
class CutShortChallengeNotice final : public Component {
    ENGINE_TYPE(CutShortChallengeNotice, Component);

public:
    /// Bound to the popup's button.
    void Acknowledge();

protected:
    void OnStarted() override;

private:
    Ref<KUI::UIElementsGroup> popupUIEG;
    /// Names the day.
    Ref<Engine::Label> messageTXT;
};

}
