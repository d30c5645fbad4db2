#pragma once

#include "combat/input/Joysticks.h"

namespace PavroKit {

/// What the player walks with: a press of the scene's on-screen joystick and, as the keys on the desktop walk the
/// player without the joystick, the start of any action of the player's input. Those who wait for the player's first
/// move listen to both.
struct PlayerMoves {
    Ref<OnScreenJoystick> joystick;
    Ref<Engine::PlayerInput> input;

    /// The scene's, found by looking, so also before its references are filled.
    static PlayerMoves Find();

    template <class Owner>
    void Listen(Owner* owner, void (Owner::*onMove)()) const {
        if (joystick)
            joystick->OnPressed.Add(owner, onMove);
        if (input)
            for (Engine::InputAction& action : input->Actions())
                action.OnStarted.Add(owner, onMove);
    }

    void StopListening(const Engine::Tracked* owner) const;
};

}
