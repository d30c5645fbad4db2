/*
 * Names the float comparisons and operations that KHelper carries out, with fixed numbers.
 */
#pragma once

namespace PavroKit {

enum class NumberRelation {
    Equal = 0,
    NotEqual = 1,
    GreaterThan = 2,
    LessThan = 3,
    GreaterThanOrEqual = 4,
    LessThanOrEqual = 5,
};

enum class NumberOperation { Add = 0, Subtract = 1, Multiply = 2, Divide = 3, Set = 4 };

}
