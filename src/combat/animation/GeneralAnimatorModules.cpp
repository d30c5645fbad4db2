/*
 * Two modules that feed float parameters: one keeps the last stick vector it heard while enabled
 * and writes its length every late frame, the other writes a random value once, at initialization.
 */
#include "combat/animation/GeneralAnimatorModules.h"

#include "combat/input/InputCasts.h"
#include "engine/math/Random.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(InputVectorToParameters) {
    type.Menu("General/Input Vector To Parameters");
    ENGINE_FIELD(movementInputParameter).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(inputCaster);
}

void InputVectorToParameters::OnEnabled() {
    if (inputCaster)
        inputCaster->Performed().Add(this, &InputVectorToParameters::OnInput);
}

// A stick at (0.6, 0.8) writes 1. The stored vector is written again each frame, so it holds until
// new input arrives.
void InputVectorToParameters::LateFrameUpdate() {
    if (inputCaster)
        animator->SetFloat(movementInputParameter, Math::Length(input));
}

void InputVectorToParameters::OnDisabled() {
    if (inputCaster)
        inputCaster->Performed().Remove(this);
    // It will not hear the stick being released.
    input = Vec2(0);
}

ENGINE_DESCRIBE(RandomizeFloatParameter) {
    type.Menu("General/Randomize Float Parameter");
    ENGINE_FIELD(parameter).Asks(Engine::AnimatorNames::parameters);
    ENGINE_FIELD(min);
    ENGINE_FIELD(max);
}

void RandomizeFloatParameter::OnInitialize() {
    animator->SetFloat(parameter, Engine::Random::Range(min, max));
}

}
