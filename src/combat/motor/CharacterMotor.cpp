/*
 * Hands the motor to its modules and passes speed multipliers through a receiver that lets the
 * smallest win. The result reaches subclasses through a hook and others through an event.
 */
#include "combat/motor/CharacterMotor.h"

#include "core/utilities/Annotations.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(CharacterMotorModule) {}

void CharacterMotorModule::Initialize(Ref<CharacterMotor> host) {
    // Set first, because overrides of `OnInitialize` read `motor`.
    motor = std::move(host);
    OnInitialize();
}

ENGINE_DESCRIBE(CharacterMotor) {
    ENGINE_FIELD(defaultSpeed);
    ENGINE_FIELD(movementSpeedMultiplierChange);
    type.Annotate(PolymorphicListContainerAttribute{"modules", false, "Module", "Modules"}, "modules");
}

void CharacterMotor::SetMovementSpeedMultiplier(std::string_view influencer, float newMultiplier) {
    // With 0.5 and 0.8 from two influencers the multiplier is 0.5. Removing the 0.5 gives 0.8, and
    // removing both gives 1.
    speedMultiplierInfluenceReceiver.AddInfluence(influencer, newMultiplier);
}

void CharacterMotor::ResetMovementSpeedMultiplier(std::string_view influencer) {
    speedMultiplierInfluenceReceiver.RemoveInfluence(influencer);
}

void CharacterMotor::ClearMovementSpeedMultiplierInfluences() {
    speedMultiplierInfluenceReceiver.RemoveAllInfluences();
}

void CharacterMotor::OnCreated() {
    Base::OnCreated();
    ForEachModule([this](CharacterMotorModule& module) { module.Initialize(this); });
}

void CharacterMotor::ApplyMultiplier(float multiplier) {
    // Stored before the hook and the event, so both find the new value in place.
    movementSpeedMultiplier = multiplier;
    OnMovementSpeedMultiplierChange();
    movementSpeedMultiplierChange.Raise(multiplier);
}

}
