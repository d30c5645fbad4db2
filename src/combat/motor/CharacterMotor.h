#pragma once

#include "core/influences/InfluenceReceiver.h"
#include "core/modules/InternallyModularComponent.h"
#include "core/variables/PavroVariable.h"

namespace PavroKit::CharacterControls {

class CharacterMotor;

/// The base of the modules of a motor.
class CharacterMotorModule : public InternalModule {
    ENGINE_TYPE(CharacterMotorModule, InternalModule);

public:
    void Initialize(Ref<CharacterMotor> host);

protected:
    Ref<CharacterMotor> motor;
};

using CharacterMotorModulesContainer = ModulesContainer<CharacterMotorModule>;

/// The base of whatever moves a character: a speed, and a multiplier on it that the slowest influencer decides.
class CharacterMotor : public InternallyModularComponent<CharacterMotorModule> {
    ENGINE_TYPE(CharacterMotor, InternallyModularComponent<CharacterMotorModule>);

public:
    /// Units per second, for every movement that has no speed of its own.
    float DefaultSpeed() const { return defaultSpeed.Value(); }

    float MovementSpeedMultiplier() const { return movementSpeedMultiplier; }
    Event<float>& MovementSpeedMultiplierChange() { return movementSpeedMultiplierChange; }

    void SetMovementSpeedMultiplier(std::string_view influencer, float newMultiplier);
    void ResetMovementSpeedMultiplier(std::string_view influencer);
    void ClearMovementSpeedMultiplierInfluences();

protected:
    CharacterMotor() = default;

    void OnCreated() override;
    virtual void OnMovementSpeedMultiplierChange() {}

private:
    void ApplyMultiplier(float multiplier);
    void RestoreMultiplier() { ApplyMultiplier(1); }

    PavroFloat defaultSpeed{3.5f};
    Event<float> movementSpeedMultiplierChange;

    float movementSpeedMultiplier = 1;
    InfluenceReceiver<float> speedMultiplierInfluenceReceiver{
        std::less(), {this, &CharacterMotor::ApplyMultiplier}, nullptr, {this, &CharacterMotor::RestoreMultiplier}};
};

}
