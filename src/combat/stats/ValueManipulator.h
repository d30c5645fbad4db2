#pragma once

#include "core/variables/PavroVariable.h"

namespace PavroKit {

/// One change to a stat, from a perk, an upgrade or an ability. Its giver shares it with the stat (`std::shared_ptr`),
/// and may write a new amount into it before asking for a recalculation.
class ValueManipulator final : public Engine::Described {
    ENGINE_TYPE(ValueManipulator, Engine::Described);

public:
    ValueManipulator() = default;
    ValueManipulator(NumberOperation operation, PavroAdvancedFloat value, bool isExtra)
        : operation(operation), value(std::move(value)), isExtra(isExtra) {}

    NumberOperation operation = NumberOperation::Add;
    PavroAdvancedFloat value;
    /// Its effect is shown as extra rather than base; the total is the same either way.
    bool isExtra = false;
};

/// The manipulators of one number, pooled by what they do. Factors add their distances from 1: two of 1.5 make 2.
class Manipulation {
public:
    void Include(const ValueManipulator& manipulator) {
        const float value = manipulator.value.Value();
        switch (manipulator.operation) {
        case NumberOperation::Add: increasers += value; break;
        case NumberOperation::Subtract: decreasers += value; break;
        case NumberOperation::Multiply: IncludeFactor(value); break;
        case NumberOperation::Divide:
            if (value != 0)
                IncludeFactor(1 / value);
            break;
        case NumberOperation::Set: break;
        }
    }

    float Apply(float sum) const {
        const float buffed = sum + buffing * sum;
        return increasers + (buffed - nerfing * buffed) - decreasers;
    }

private:
    void IncludeFactor(float factor) {
        if (factor > 1)
            buffing += factor - 1;
        else if (factor < 1)
            nerfing += 1 - factor;
    }

    float increasers = 0;
    float decreasers = 0;
    float buffing = 0;
    float nerfing = 0;
};

}
