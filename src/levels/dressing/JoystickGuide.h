#pragma once

#include "combat/input/PlayerMoves.h"

namespace PavroKit::KUI {
class UIElementsGroup;
}

namespace PavroKit::GameTemplates {

/// Shows a hint over the joystick until the player's very first move, with the joystick or with the keys, and never
/// again after that.
class JoystickGuide final : public Component {
    ENGINE_TYPE(JoystickGuide, Component);

    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void Conclude();

    Ref<KUI::UIElementsGroup> myUIEG;

    /// Its `joystick` is none once the guide has concluded.
    PlayerMoves moves;
};

}
