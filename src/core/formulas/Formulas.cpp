/*
 * Evaluates each kind of formula and registers its fields and menu name for content. No kind
 * checks its own input range; `FormulasContainer` does that when it picks a piece.
 */
#include "core/formulas/Formulas.h"

namespace PavroKit {

ENGINE_DESCRIBE(ExponentialFormula) {
    type.Menu("Exponential");
    ENGINE_FIELD(a);
    ENGINE_FIELD(b);
    ENGINE_FIELD(c);
}

float ExponentialFormula::Evaluate(float x) const {
    // A negative `b` with a fractional `x` gives NaN.
    return a * std::pow(b, x) + c;
}

ENGINE_DESCRIBE(FixedValueFormula) {
    type.Menu("Fixed Value");
    ENGINE_FIELD(value);
}

float FixedValueFormula::Evaluate(float) const {
    return value;
}

ENGINE_DESCRIBE(LinearFormula) {
    type.Menu("Linear");
    ENGINE_FIELD(a);
    ENGINE_FIELD(b);
}

float LinearFormula::Evaluate(float x) const {
    return a + b * x;
}

ENGINE_DESCRIBE(LinearIncrementalFormula) {
    type.Menu("Linear Incremental");
    ENGINE_FIELD(pivotX);
    ENGINE_FIELD(startValue);
    ENGINE_FIELD(increments);
    ENGINE_FIELD(isLimited);
    ENGINE_FIELD(limit);
}

float LinearIncrementalFormula::Evaluate(float x) const {
    // With start 10, increments 2 and pivot 1, an `x` of 4 gives 10 + 8 - 2 = 16.
    const float y = startValue + increments * x - increments * pivotX;
    if (!isLimited)
        return y;
    // The limit is a ceiling for a rising line and a floor for a falling one: a limit of 15 turns
    // that 16 into 15.
    return increments >= 0 ? std::min(y, limit) : std::max(y, limit);
}

ENGINE_DESCRIBE(LogarithmicFormula) {
    type.Menu("Logarithmic");
    ENGINE_FIELD(a);
    ENGINE_FIELD(b);
}

float LogarithmicFormula::Evaluate(float x) const {
    // Changes the base by dividing two natural logarithms, in double precision. With `a` 2 and `b`
    // 10, an `x` of 100 gives 4; a negative `x` gives NaN.
    return a * static_cast<float>(std::log(static_cast<double>(x)) / std::log(static_cast<double>(b)));
}

ENGINE_DESCRIBE(QuadraticFormula) {
    type.Menu("Quadratic");
    ENGINE_FIELD(a);
    ENGINE_FIELD(b);
    ENGINE_FIELD(c);
}

float QuadraticFormula::Evaluate(float x) const {
    return a * (x * x) + b * x + c;
}

ENGINE_DESCRIBE(SameAsInputFormula) {
    type.Menu("Same As Input");
}

float SameAsInputFormula::Evaluate(float x) const {
    return x;
}

}
