#pragma once

#include "core/Core.h"

namespace PavroKit {
class OnScreenJoystick;
namespace KUI {
class UIElementsGroup;
}
}

namespace PavroKit::GameTemplates {

/// Shows a hint over the joystick until the player's very first press, and never again after that.
class JoystickGuide final : public Component {
    ENGINE_TYPE(JoystickGuide, Component);

    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;
    void Conclude();

    Ref<KUI::UIElementsGroup> myUIEG;

    /// None once the guide has concluded.
    Ref<OnScreenJoystick> joystick;
};

}
