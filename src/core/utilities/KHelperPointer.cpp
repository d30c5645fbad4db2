/*
 * Tells whether a pointer is over the UI by asking the event system about the mouse first, then
 * about each touch in its Began phase, until one is.
 */
#include "core/utilities/KHelper.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace PavroKit {

bool KHelper::IsPointerOverUIElement() {
    const auto beganOverUi = [](const Engine::Touch& touch) {
        return touch.phase == Engine::Touch::Phase::Began && IsPointerOverUIElement(touch.fingerId);
    };
    return IsPointerOverUIElement(Engine::PointerEvent::Mouse) ||
           std::ranges::any_of(Engine::Input::Touches(), beganOverUi);
}

bool KHelper::IsPointerOverUIElement(int pointerId) {
    return Engine::EventSystem::IsPointerOverUi(pointerId);
}

}
