/*
 * Lists a manipulator's operation, amount and extra flag as its described fields.
 */
#include "combat/stats/ValueManipulator.h"

namespace PavroKit {

ENGINE_DESCRIBE(ValueManipulator) {
    ENGINE_FIELD(operation);
    ENGINE_FIELD(value);
    ENGINE_FIELD(isExtra);
}

}
