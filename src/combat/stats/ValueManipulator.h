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

}
