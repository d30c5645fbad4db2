#pragma once

#include "combat/input/InputCasts.h"

namespace Engine {
class PlayerInput;
}

namespace PavroKit {
class ScriptableVector3;
}

namespace PavroKit::InputSystem {

/// Feeds the actions of the `PlayerInput` on its object to the casts that name them.
class PlayerInputCaster final : public Component {
    ENGINE_TYPE(PlayerInputCaster, Component);

public:
    using InputActionEvent = Event<const InputCast::Context&>;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void FrameUpdate() override;
    void OnDisabled() override;

private:
    /// Calls `visit(cast, action)` for each of the casts whose action exists.
    template <class Visit>
    void ForEachBound(const std::vector<Ref<InputCast>>& casts, Visit visit) const;

    std::vector<Ref<InputCast>> inputCasts;

    Ref<Engine::PlayerInput> playerInput;
    std::vector<Ref<InputCast>> alwaysUpdatedInputCasts;
};

/// Writes a stick into a variable, as a direction on the ground.
class Vector2InputToScriptableVector3 final : public Component {
    ENGINE_TYPE(Vector2InputToScriptableVector3, Component);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnInput(Vec2 input);

    Ref<Vector2InputCast> inputCast;
    Ref<ScriptableVector3> scriptableVector3;
};

}
