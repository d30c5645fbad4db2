/*
 * Looks up the player's moves only while the save holds no concluded flag, so a filled
 * `moves.joystick` is the one test both for listening and for showing the hint.
 */
#include "levels/dressing/JoystickGuide.h"

#include "core/saving/PavroSaveSystem.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit::GameTemplates {

namespace {

constexpr std::string_view concludedSaveKey = "JOYSTICK_GUIDE_CONCLUDED";

}

ENGINE_DESCRIBE(JoystickGuide) {
    ENGINE_FIELD(myUIEG);
}

void JoystickGuide::OnCreated() {
    // The scene references are not filled yet.
    if (!PavroSaveSystem::LoadBool(concludedSaveKey))
        moves = PlayerMoves::Find();
}

void JoystickGuide::OnEnabled() {
    if (moves.joystick)
        moves.Listen(this, &JoystickGuide::Conclude);
}

void JoystickGuide::OnStarted() {
    if (moves.joystick)
        myUIEG->ChangeVisibility(true);
}

void JoystickGuide::OnDisabled() {
    moves.StopListening(this);
}

void JoystickGuide::Conclude() {
    // Empties `moves` before the listener is removed, so a later enable finds no joystick and does
    // not listen again.
    std::exchange(moves, {}).StopListening(this);
    PavroSaveSystem::SaveBool(concludedSaveKey, true);
    myUIEG->ChangeVisibility(false);
}

}
