/*
 * Looks up the scene's joystick and player input, either of which may be absent, and takes an
 * owner off the same events that Listen adds it to.
 */
#include "combat/input/PlayerMoves.h"

#include "engine/scene/Scenes.h"

namespace PavroKit {

PlayerMoves PlayerMoves::Find() {
    return {Engine::Scenes::Find<OnScreenJoystick>(), Engine::Scenes::Find<Engine::PlayerInput>()};
}

void PlayerMoves::StopListening(const Engine::Tracked* owner) const {
    if (joystick)
        joystick->OnPressed.Remove(owner);
    if (input)
        for (Engine::InputAction& action : input->Actions())
            action.OnStarted.Remove(owner);
}

}
