#pragma once

#include "combat/animation/CharacterAnimator.h"

namespace PavroKit::InputSystem {
class Vector2InputCast;
}

namespace PavroKit::CharacterControls {

/// Writes how far the stick is tilted.
class InputVectorToParameters final : public CharacterAnimatorModule {
    ENGINE_TYPE(InputVectorToParameters, CharacterAnimatorModule);

public:
    bool UseLateUpdate() const override { return true; }

protected:
    void OnEnabled() override;
    void LateFrameUpdate() override;
    void OnDisabled() override;

private:
    void OnInput(Vec2 stick) { input = stick; }

    Engine::AnimationId movementInputParameter = "Movement Input";
    Ref<InputSystem::Vector2InputCast> inputCaster;

    Vec2 input;
};

/// Draws a parameter once, so that a crowd does not move in step.
class RandomizeFloatParameter final : public CharacterAnimatorModule {
    ENGINE_TYPE(RandomizeFloatParameter, CharacterAnimatorModule);

protected:
    void OnInitialize() override;

private:
    Engine::AnimationId parameter = "Animation Cycle Offset";
    float min = 0;
    float max = 1;
};

}
