/*
 * Describes stats and their values to the engine, builds values in code for a given stat, and
 * raises the event by which a value's listeners learn of a change.
 */
#include "combat/stats/Stat.h"

namespace PavroKit::RPG {

ENGINE_DESCRIBE(Stat) {
    type.Menu("Pavro Kit/RPG/Stats/Stat");
    ENGINE_FIELD(isPercentage);
}

ENGINE_DESCRIBE(StatValue) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(stat);
    ENGINE_FIELD(isExtra);
    ENGINE_FIELD(valueAtLevel);
    ENGINE_FIELD(currentValue);
    ENGINE_FIELD(onValueChange);
}

StatValue::StatValue(Ref<RPG::Stat> boundStat, FormulasContainer formulas)
    : name(boundStat ? boundStat->DisplayName() : ""),
      valueAtLevel(std::move(formulas)),
      statObject(std::move(boundStat)) {}

// Listeners hear of every call, even one that sets the same number.
void StatValue::SetCurrentValue(float value) {
    currentValue = value;
    onValueChange.Raise();
}

}
