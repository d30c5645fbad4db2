/*
 * Holds the upgradeable properties' descriptions and the logic of the advanced float kind. There,
 * a level gives a number, the manipulators change it, and the result goes into the property's
 * handle. A change in a variable that a manipulator reads runs the same update again at the
 * current level.
 */
#include "combat/abilities/UpgradeableProperties.h"

#include "combat/abilities/Ability.h"
#include "core/variables/ScriptableFloat.h"

namespace PavroKit::CharacterControls {

ENGINE_DESCRIBE(AbilityUpgradeableFloatProperty) {
    type.Menu("Number/Float");
}

ENGINE_DESCRIBE(AbilityUpgradeableIntProperty) {
    type.Menu("Number/Int");
}

ENGINE_DESCRIBE(AbilityUpgradeableAdvancedFloatProperty) {
    type.Menu("Number/Advanced Float");
    ENGINE_FIELD(valueManipulators);
    // `OnInitialize` and `Write` dereference every manipulator unchecked, so null ones are dropped
    // here.
    type.OnFilled([](ThisType& self) { std::erase(self.valueManipulators, nullptr); });
}

void AbilityUpgradeableAdvancedFloatProperty::OnInitialize(GraphBlackboard& blackboard) {
    // The base looks up `property`. If it finds none, no listeners are added either, as there
    // would be nothing to update.
    Base::OnInitialize(blackboard);
    if (!property)
        return;
    // `Write` dereferences the handle, so an empty one is filled before any update.
    if (!property->value)
        property->value = NewPropertyValue<AdvancedFloatHandle>();
    property->value->SetMyType(PavroAdvancedFloat::FloatType::Value);

    for (const auto& manipulator : valueManipulators) {
        if (const Ref<ScriptableFloat>& variable = manipulator->value.ScriptableVariable()) {
            // It is initialized again for every new host.
            variable->OnValueChange().Remove(this);
            // Because of the removal just before, two manipulators that read the same variable
            // still leave one listener on it.
            variable->OnValueChange().Add(this, &ThisType::OnManipulatorChanged);
        }
    }
}

void AbilityUpgradeableAdvancedFloatProperty::Write(AdvancedFloatHandle& value, float number) const {
    Manipulation manipulation;
    // All manipulators are gathered first and applied once to the formula's number, not to the
    // value written last. Repeated updates therefore don't pile up.
    for (const auto& manipulator : valueManipulators)
        manipulation.Include(*manipulator);
    value->SetValue(manipulation.Apply(number));
}

void AbilityUpgradeableAdvancedFloatProperty::OnManipulatorChanged() {
    // Goes through `UpdateValue` instead of `Write`, so the formula is evaluated afresh and the
    // property signals its change.
    UpdateValue(ability->Level());
}

ENGINE_DESCRIBE(AbilityUpgradeablePropertyOld) {
    ENGINE_FIELD(propertyName);
    ENGINE_FIELD(formula);
    ENGINE_FIELD(propertyType);
}

// Each overload sets its pointer and the matching type together. Pointers set earlier by another
// overload stay, so `propertyType` tells which one is current.
void AbilityUpgradeablePropertyOld::SetProperty(GenericExposableProperty<float>* property) {
    floatProperty = property;
    propertyType = BBPropertyType::Float;
}

void AbilityUpgradeablePropertyOld::SetProperty(GenericExposableProperty<AdvancedFloatHandle>* property) {
    advancedFloatProperty = property;
    propertyType = BBPropertyType::AdvancedFloat;
}

void AbilityUpgradeablePropertyOld::SetProperty(GenericExposableProperty<int>* property) {
    intProperty = property;
    propertyType = BBPropertyType::Int;
}

}
