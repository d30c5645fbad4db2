#pragma once

#include "core/assets/IdentifiableScriptableObject.h"
#include "core/formulas/FormulasContainer.h"

namespace PavroKit::RPG {

/// The identity of one stat, such as damage or move speed. Stats are compared by asset, not by id.
class Stat final : public IdentifiableScriptableObject {
    ENGINE_TYPE(Stat, IdentifiableScriptableObject);

public:
    bool IsPercentage() const { return isPercentage; }

private:
    bool isPercentage = false;
};

/// One source's share of a stat, as a function of a level. It is shared with the containers that count it.
class StatValue final : public Engine::Described {
    ENGINE_TYPE(StatValue, Engine::Described);

public:
    StatValue() = default;
    StatValue(Ref<RPG::Stat> boundStat, FormulasContainer formulas);

    Ref<RPG::Stat> Stat() const { return statObject ? statObject : stat.Load(); }
    bool IsExtra() const { return isExtra; }

    float CurrentValue() const { return currentValue; }
    void SetCurrentValue(float value);
    Event<>& OnValueChange() { return onValueChange; }

    float GetValueAt(float level) const { return valueAtLevel.Evaluate(level); }
    void SetLevel(float level) { SetCurrentValue(GetValueAt(level)); }

    const FormulasContainer& GetUpgradeEquations() const { return valueAtLevel; }
    /// The current value stays until the next `SetLevel`.
    void SetUpgradeEquations(FormulasContainer formulas) { valueAtLevel = std::move(formulas); }

private:
    std::string name;
    PavroAsset<RPG::Stat> stat;
    bool isExtra = false;
    FormulasContainer valueAtLevel;
    float currentValue = 0;
    Event<> onValueChange;

    Ref<RPG::Stat> statObject;
};

using StatValueList = std::vector<std::shared_ptr<StatValue>>;

/// An asset that can supply the base values of a `StatsContainer`.
class IStatValuesList {
public:
    virtual ~IStatValuesList() = default;

    virtual const StatValueList& StatValues() = 0;
    virtual void InitializeStatValues() = 0;
};

}
