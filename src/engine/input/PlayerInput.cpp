/*
 * Ties each enabled player's input to one shared event, through which UpdateAll moves the actions
 * to the values of their bindings.
 */
#include "engine/input/PlayerInput.h"

#include "engine/loop/Global.h"

namespace Engine {

namespace {

struct PlayerInputs {
    /// An event, because a listener of one action may enable or disable any player's input.
    Event<> update;
};

}

ENGINE_DESCRIBE(PlayerInput) {
    ENGINE_FIELD(actions);
}

InputAction* PlayerInput::FindAction(std::string_view name) {
    const auto action = std::ranges::find(actions, name, &InputAction::Name);
    return action == actions.end() ? nullptr : &*action;
}

void PlayerInput::UpdateAll() {
    Global<PlayerInputs>().update.Raise();
}

void PlayerInput::OnEnabled() {
    Global<PlayerInputs>().update.Add(this, [this] {
        for (InputAction& action : actions)
            if (IsActiveAndEnabled())
                action.ChangeTo(action.ReadBindings());
    });
}

void PlayerInput::OnDisabled() {
    Global<PlayerInputs>().update.Remove(this);
    for (InputAction& action : actions)
        action.ChangeTo({});
}

ENGINE_DESCRIBE(OnScreenControl) {}

}
