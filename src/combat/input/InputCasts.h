#pragma once

#include "core/Core.h"
#include "engine/input/InputAction.h"

namespace PavroKit::InputSystem {

/// Passes one input action on as a typed event, so that its listeners need not know where the input comes from.
class InputCast : public DataAsset {
    ENGINE_TYPE(InputCast, DataAsset);

public:
    using Context = Engine::InputAction::Context;

    const std::string& ActionName() const { return actionName; }
    /// Polled on every frame, instead of following the action's callbacks.
    bool AlwaysInvoke() const { return alwaysInvoke; }

    virtual void OnCasterEnabled() {}
    virtual void OnCasterDisabled() {}
    virtual void OnPerformed(const Context& context) = 0;
    virtual void OnStarted(const Context&) {}
    virtual void OnCanceled(const Context&) {}
    /// The polled form.
    virtual void OnPerformed(const Engine::InputAction& action) { OnPerformed(action.Current()); }

private:
    std::string actionName;
    bool alwaysInvoke = false;
};

/// A button.
class ActionInputCast final : public InputCast {
    ENGINE_TYPE(ActionInputCast, InputCast);

public:
    void OnPerformed(const Context&) override { performed.Raise(); }
    void OnStarted(const Context&) override { onStarted.Raise(); }
    void OnCanceled(const Context&) override { onCanceled.Raise(); }
    void OnPerformed(const Engine::InputAction& action) override;

    Event<> performed;
    Event<> onStarted;
    Event<> onCanceled;
};

/// One axis.
class FloatInputCast final : public InputCast {
    ENGINE_TYPE(FloatInputCast, InputCast);

public:
    using InputCast::OnPerformed;
    void OnPerformed(const Context& context) override { Event.Raise(context.ReadFloat()); }

    Engine::Event<float> Event;
};

/// A stick.
class Vector2InputCast : public InputCast {
    ENGINE_TYPE(Vector2InputCast, InputCast);

public:
    Event<Vec2>& Performed() { return performed; }

    using InputCast::OnPerformed;
    void OnPerformed(const Context& context) override { performed.Raise(context.ReadVec2()); }

private:
    Event<Vec2> performed;
};

/// A stick whose "up" is wherever the main camera faces.
class Vector2CameraInputCast final : public Vector2InputCast {
    ENGINE_TYPE(Vector2CameraInputCast, Vector2InputCast);

public:
    void OnCasterEnabled() override { FindCamera(); }

    using InputCast::OnPerformed;
    void OnPerformed(const Context& context) override;

private:
    void FindCamera();

    Ref<SceneObject> camTransform;
};

/// Three axes.
class Vector3InputCast final : public InputCast {
    ENGINE_TYPE(Vector3InputCast, InputCast);

public:
    using InputCast::OnPerformed;
    void OnPerformed(const Context& context) override { performed.Raise(context.ReadVec3()); }

    Event<Vec3> performed;
};

}
