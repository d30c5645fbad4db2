#pragma once

#include "core/Core.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/Canvas.h"

namespace PavroKit {

/// A stick that appears wherever the pointer goes down, and reports its tilt as a vector of length 1 at most.
template <class TComponent>
class FloatingJoystick : public TComponent {
    ENGINE_TEMPLATE(FloatingJoystick, TComponent) {
        ENGINE_FIELD(ignoreClicksOverObjects);
        ENGINE_FIELD(activateOnStart);
        ENGINE_FIELD(followInputPosition);
        ENGINE_FIELD(joystickSizeToScreenWidth);
        ENGINE_FIELD(stickSizeToJoystick);
        ENGINE_FIELD(stickOutDistance);
        ENGINE_FIELD(myCanvas);
        ENGINE_FIELD(joystickRT);
        ENGINE_FIELD(stickRT);
        ENGINE_FIELD(OnPressed);
        ENGINE_FIELD(OnReleased);
        ENGINE_METHOD(Activate);
        ENGINE_METHOD(Deactivate);
    }

public:
    /// It reacts to presses only while active.
    bool IsActive() const { return isActive; }
    void Activate() { isActive = true; }
    /// Lets go of the stick, if it is held.
    void Deactivate();

    bool BeingControlled() const { return beingControlled; }

    Event<Vec3> OnValueChange;
    Event<> OnPressed;
    Event<> OnReleased;

protected:
    void OnStarted() override;
    void FrameUpdate() override;

    virtual void Report(Vec2 value) { OnValueChange.Raise({value, 0}); }

private:
    bool HasVisuals() const { return myCanvas && joystickRT && stickRT; }
    void Show(Vec2 pointer);
    void Drag(Vec2 pointer);
    void Release();
    void OnApplicationPaused(bool paused);

    bool ignoreClicksOverObjects = true;
    bool activateOnStart = true;
    /// Trails after a pointer that goes beyond the rim.
    bool followInputPosition = false;
    float joystickSizeToScreenWidth = 0.25f;
    float stickSizeToJoystick = 0.5f;
    /// The share of the stick that overhangs the rim at full tilt.
    float stickOutDistance = 0;
    Ref<Engine::Canvas> myCanvas;
    Ref<Engine::Rect> joystickRT;
    Ref<Engine::Rect> stickRT;

    // In screen pixels.
    Vec2 joystickStartPos;
    float stickMaxDistance = 0;

    bool beingControlled = false;
    bool isActive = false;
};

extern template class FloatingJoystick<Component>;
extern template class FloatingJoystick<Engine::OnScreenControl>;

/// The joystick that feeds a control of the input system, and through it the player's movement action.
class OnScreenJoystick final : public FloatingJoystick<Engine::OnScreenControl> {
    ENGINE_TYPE(OnScreenJoystick, FloatingJoystick<Engine::OnScreenControl>);

public:
    const std::string& ControlPath() const override { return inputControlPath; }

protected:
    void Report(Vec2 value) override;

private:
    std::string inputControlPath;
    bool invokeValueEvents = true;
};

/// The joystick that only raises events.
class Joystick final : public FloatingJoystick<Component> {
    ENGINE_TYPE(Joystick, FloatingJoystick<Component>);
};

class IVector3InputReceiver {
public:
    virtual ~IVector3InputReceiver() = default;

    virtual void RecieveInput(Vec3 input) = 0;
};

/// Hands the values of the scene's `Joystick` to an event and to a list of receivers.
class JoystickInputReceiver final : public Component {
    ENGINE_TYPE(JoystickInputReceiver, Component);

public:
    Event<Vec3> OnJoystickInput;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Distribute(Vec3 value);

    std::vector<Ref<Engine::Object>> inputRecieverObjects;

    Ref<Joystick> joystick;
    std::vector<Ref<IVector3InputReceiver>> inputRecievers;
};

}
