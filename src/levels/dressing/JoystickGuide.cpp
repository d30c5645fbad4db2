#include "levels/dressing/JoystickGuide.h"

#include "combat/input/Joysticks.h"
#include "core/saving/PavroSaveSystem.h"
#include "engine/scene/Scenes.h"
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
        joystick = Engine::Scenes::Find<OnScreenJoystick>();
}

void JoystickGuide::OnEnabled() {
    if (joystick)
        joystick->OnPressed.Add(this, &JoystickGuide::Conclude);
}

void JoystickGuide::OnStarted() {
    if (joystick)
        myUIEG->ChangeVisibility(true);
}

void JoystickGuide::OnDisabled() {
    if (joystick)
        joystick->OnPressed.Remove(this);
}

void JoystickGuide::Conclude() {
    std::exchange(joystick, nullptr)->OnPressed.Remove(this);
    PavroSaveSystem::SaveBool(concludedSaveKey, true);
    myUIEG->ChangeVisibility(false);
}

}
