// The kinds of piece that a `FormulasContainer` is made of.
#pragma once

#include "core/formulas/FormulasContainer.h"

namespace PavroKit {

/// y = a * b^x + c
class ExponentialFormula final : public Formula {
    ENGINE_TYPE(ExponentialFormula, Formula);

public:
    float Evaluate(float x) const override;

    float a = 0;
    float b = 0;
    float c = 0;
};

/// y = value
class FixedValueFormula final : public Formula {
    ENGINE_TYPE(FixedValueFormula, Formula);

public:
    float Evaluate(float x) const override;

    float value = 0;
};

/// y = a + b * x
class LinearFormula final : public Formula {
    ENGINE_TYPE(LinearFormula, Formula);

public:
    float Evaluate(float x) const override;

    float a = 0;
    float b = 0;
};

/// `startValue` at `pivotX`, changing by `increments` with each step, and if limited no further than `limit`.
class LinearIncrementalFormula final : public Formula {
    ENGINE_TYPE(LinearIncrementalFormula, Formula);

public:
    float Evaluate(float x) const override;

    float pivotX = 0;
    float startValue = 0;
    float increments = 0;
    bool isLimited = false;
    float limit = 0;
};

/// y = a * (the logarithm of x to the base b)
class LogarithmicFormula final : public Formula {
    ENGINE_TYPE(LogarithmicFormula, Formula);

public:
    float Evaluate(float x) const override;

    float a = 0;
    float b = 0;
};

/// y = a * x^2 + b * x + c
class QuadraticFormula final : public Formula {
    ENGINE_TYPE(QuadraticFormula, Formula);

public:
    float Evaluate(float x) const override;

    float a = 0;
    float b = 0;
    float c = 0;
};

/// y = x
class SameAsInputFormula final : public Formula {
    ENGINE_TYPE(SameAsInputFormula, Formula);

public:
    float Evaluate(float x) const override;
};

}
