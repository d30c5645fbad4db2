#pragma once

#include "engine/input/InputAction.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A player's set of actions, which follow their bindings while it is enabled and return to zero when it is disabled.
///
///     - !Engine::PlayerInput
///       actions:
///         - { name: Move, bindings: [{ control: Stick }, { left: A, right: D, down: S, up: W }] }
class PlayerInput final : public Component {
    ENGINE_TYPE(PlayerInput, Component);

public:
    /// The first action of that name, or none. It lives as long as this component.
    InputAction* FindAction(std::string_view name);
    /// They live as long as this component.
    std::span<InputAction> Actions() { return actions; }

    /// The frame loop's step, once the frame's input is known.
    static void UpdateAll();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<InputAction> actions;
};

/// The base of a stick or button on the screen that feeds one of the `VirtualControls`, and lets go of it when
/// disabled.
class OnScreenControl : public Component {
    ENGINE_TYPE(OnScreenControl, Component);

public:
    virtual const std::string& ControlPath() const = 0;

protected:
    void SendValue(Vec2 value) const { VirtualControls::Set(ControlPath(), value); }
    void OnDisabled() override { SendValue({}); }
};

}
