// The kinds of blackboard property that can follow an ability's level.
#pragma once

#include "combat/abilities/AbilityProperties.h"
#include "combat/stats/ValueManipulator.h"
#include "core/formulas/FormulasContainer.h"
#include "engine/math/Hash.h"

namespace PavroKit::CharacterControls {

/// Writes the property of its name and kind, and signals the change. Without such a property it does nothing.
template <class T>
class AbilityUpgradeableGenericProperty : public AbilityUpgradeableProperty {
    ENGINE_TEMPLATE(AbilityUpgradeableGenericProperty, AbilityUpgradeableProperty) { ENGINE_FIELD(valueAtLevel); }

public:
    void UpdateValue(int level) final {
        if (!property)
            return;
        Write(property->value, valueAtLevel.Evaluate(static_cast<float>(level)));
        property->SignalValueChange();
    }

protected:
    void OnInitialize(GraphBlackboard& blackboard) override { property = GetPropertyFromBlackboard(blackboard); }
    virtual void Write(T& value, float number) const = 0;

    GenericExposableProperty<T>* property = nullptr;

private:
    GenericExposableProperty<T>* GetPropertyFromBlackboard(GraphBlackboard& blackboard) const {
        return blackboard.TryGetProperty<T>(Engine::StringHash(propertyName));
    }

    FormulasContainer valueAtLevel;
};

class AbilityUpgradeableFloatProperty final : public AbilityUpgradeableGenericProperty<float> {
    ENGINE_TYPE(AbilityUpgradeableFloatProperty, AbilityUpgradeableGenericProperty<float>);

    void Write(float& value, float number) const override { value = number; }
};

class AbilityUpgradeableIntProperty final : public AbilityUpgradeableGenericProperty<int> {
    ENGINE_TYPE(AbilityUpgradeableIntProperty, AbilityUpgradeableGenericProperty<int>);

    void Write(int& value, float number) const override { value = Math::RoundToInt(number); }
};

/// Also applies manipulators, by the same rule as a stat, and follows the variables that they read.
class AbilityUpgradeableAdvancedFloatProperty final : public AbilityUpgradeableGenericProperty<AdvancedFloatHandle> {
    ENGINE_TYPE(AbilityUpgradeableAdvancedFloatProperty, AbilityUpgradeableGenericProperty<AdvancedFloatHandle>);

    void OnInitialize(GraphBlackboard& blackboard) override;
    void Write(AdvancedFloatHandle& value, float number) const override;
    void OnManipulatorChanged();

    std::vector<std::shared_ptr<ValueManipulator>> valueManipulators;
};

/// An older form of upgradeable property. Content may still hold one, but nothing reads it.
class AbilityUpgradeablePropertyOld {
    ENGINE_RECORD(AbilityUpgradeablePropertyOld);

public:
    enum class BBPropertyType { Float = 0, AdvancedFloat = 1, Int = 2 };

    void SetProperty(GenericExposableProperty<float>* property);
    void SetProperty(GenericExposableProperty<AdvancedFloatHandle>* property);
    void SetProperty(GenericExposableProperty<int>* property);

    std::string propertyName;
    FormulasContainer formula;
    BBPropertyType propertyType = BBPropertyType::Float;

    GenericExposableProperty<float>* floatProperty = nullptr;
    GenericExposableProperty<AdvancedFloatHandle>* advancedFloatProperty = nullptr;
    GenericExposableProperty<int>* intProperty = nullptr;
};

}
