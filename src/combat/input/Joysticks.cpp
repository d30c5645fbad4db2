/*
 * Runs a joystick that appears where the pointer is pressed, and passes its value on. While it is
 * active, each frame leads to Show, Drag or Release: Drag reports the offset as a share of the
 * greatest distance, Release reports zero. OnScreenJoystick also sends the value to an input
 * control, and JoystickInputReceiver hands the value of the scene's Joystick to its receivers.
 */
#include "combat/input/Joysticks.h"

#include "core/logging/PavroDebugger.h"
#include "core/utilities/KHelper.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/loop/App.h"
#include "engine/scene/Scenes.h"

namespace PavroKit {

using Engine::Input;

template <class TComponent>
void FloatingJoystick<TComponent>::Deactivate() {
    // A held stick is released first, so that listeners get a final zero and do not keep the last
    // value.
    if (isActive && beingControlled)
        Release();
    isActive = false;
}

template <class TComponent>
void FloatingJoystick<TComponent>::OnStarted() {
    if (!HasVisuals())
        return PavroDebugger::Log("Joystick", "It needs a canvas, a body and a stick.", LogType::Error, this);

    if (activateOnStart)
        Activate();

    const float width = joystickSizeToScreenWidth * Engine::Screen::Size().x;
    const float stickWidth = stickSizeToJoystick * width;
    // At stickOutDistance 0 the stick's edge stops at the body's edge. With a width of 400, a
    // stick of 100 and 0.5, the limit is 150 + 50 = 200, which puts the stick's centre on that
    // edge.
    stickMaxDistance = (width - stickWidth) * 0.5f + stickWidth * stickOutDistance;

    for (const auto& [rect, pixels] : {std::pair(joystickRT, width), std::pair(stickRT, stickWidth)}) {
        rect->SetAnchors(Vec2(0.5f), Vec2(0.5f));
        // Sizes are in canvas units: 400 pixels at a scale factor of 2 become 200.
        rect->SetSizeDelta(Vec2(pixels / myCanvas->ScaleFactor()));
    }
    joystickRT->Owner()->SetActive(false);

    // Subscribed only after the check for visuals, because Release uses joystickRT without testing
    // it.
    Engine::App::OnPaused().Add(this, &FloatingJoystick::OnApplicationPaused);
}

template <class TComponent>
void FloatingJoystick<TComponent>::FrameUpdate() {
    if (!isActive || !HasVisuals())
        return;

    if (!beingControlled) {
        if (Input::WasPointerPressed() && !(ignoreClicksOverObjects && KHelper::IsPointerOverSceneObject()))
            Show(Input::PointerPosition());
    } else if (Input::IsPointerHeld()) {
        Drag(Input::PointerPosition());
    } else {
        Release();
    }
}

template <class TComponent>
void FloatingJoystick<TComponent>::Show(Vec2 pointer) {
    beingControlled = true;
    joystickStartPos = pointer;
    joystickRT->Owner()->SetPosition({pointer, 0});
    stickRT->Owner()->SetPosition({pointer, 0});
    joystickRT->Owner()->SetActive(true);
    OnPressed.Raise();
}

template <class TComponent>
void FloatingJoystick<TComponent>::Drag(Vec2 pointer) {
    const Vec2 offset = Math::ClampLength(pointer - joystickStartPos, stickMaxDistance);
    if (followInputPosition) {
        // The body is pulled along just far enough to keep the stick under the pointer. With a
        // limit of 200, a start at x = 100 and the pointer at x = 400, the start moves to 200.
        joystickStartPos = pointer - offset;
        joystickRT->Owner()->SetPosition({joystickStartPos, 0});
    }
    stickRT->Owner()->SetPosition({joystickStartPos + offset, 0});
    // The length runs from 0 to 1. A limit of 0 reports zero instead of dividing by it.
    Report(stickMaxDistance > 0 ? offset / stickMaxDistance : Vec2(0));
}

template <class TComponent>
void FloatingJoystick<TComponent>::Release() {
    // A pause also leads here when nothing is held, so OnReleased is raised only if a press was
    // running.
    if (std::exchange(beingControlled, false))
        OnReleased.Raise();
    joystickRT->Owner()->SetActive(false);
    Report(Vec2(0));
}

template <class TComponent>
void FloatingJoystick<TComponent>::OnApplicationPaused(bool paused) {
    if (paused)
        Release();
}

// The member templates are defined in this source file, so each base class in use needs its
// instantiation here.
template class FloatingJoystick<Component>;
template class FloatingJoystick<Engine::OnScreenControl>;

ENGINE_DESCRIBE(OnScreenJoystick) {
    ENGINE_FIELD(inputControlPath);
    ENGINE_FIELD(invokeValueEvents);
}

void OnScreenJoystick::Report(Vec2 value) {
    SendValue(value);
    if (invokeValueEvents)
        Base::Report(value);
}

ENGINE_DESCRIBE(Joystick) {}

ENGINE_DESCRIBE(JoystickInputReceiver) {
    ENGINE_FIELD(inputRecieverObjects);
    ENGINE_FIELD(OnJoystickInput);
}

void JoystickInputReceiver::OnCreated() {
    // Looked up once. Without a joystick in the scene, enabling and disabling do nothing.
    joystick = Engine::Scenes::Find<Joystick>();
    for (const Ref<Engine::Object>& object : inputRecieverObjects)
        if (const auto receiver = KHelper::ExtractClass<IVector3InputReceiver>(object))
            inputRecievers.push_back(receiver);
}

void JoystickInputReceiver::OnEnabled() {
    if (joystick)
        joystick->OnValueChange.Add(this, &JoystickInputReceiver::Distribute);
}

void JoystickInputReceiver::OnDisabled() {
    if (joystick)
        joystick->OnValueChange.Remove(this);
}

void JoystickInputReceiver::Distribute(Vec3 value) {
    OnJoystickInput.Raise(value);
    for (const Ref<IVector3InputReceiver>& receiver : inputRecievers)
        if (receiver)
            receiver->RecieveInput(value);
}

}
