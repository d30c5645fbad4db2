#pragma once

#include "core/easing/Ranges.h"

namespace PavroKit {

class ScriptableFloat;

/// One piece of a `FormulasContainer`, which holds over its input range. "core/formulas/Formulas.h" has the kinds.
class Formula : public Engine::Described {
    ENGINE_TYPE(Formula, Engine::Described);

public:
    virtual float Evaluate(float x) const = 0;

    const FloatRange& InputRange() const { return inputRange; }
    void SetInputRange(float min, float max) { inputRange = {min, max}; }

private:
    FloatRange inputRange;
};

/// A tunable curve, made of pieces. Content writes a number for a constant, one piece, or a list of pieces.
class FormulasContainer {
    ENGINE_RECORD(FormulasContainer);

public:
    using Pieces = std::vector<std::shared_ptr<Formula>>;

    /// By the first piece whose range holds `x`, else by the last piece; 0 without any.
    float Evaluate(float x) const;
    int EvaluateInt(float x) const { return Math::RoundToInt(Evaluate(x)); }

    const Pieces& GetEquations() const { return formulas; }
    void SetEquations(Pieces pieces) { formulas = std::move(pieces); }

private:
    bool ReadShortForm(const Engine::ContentNode& node, Engine::ContentReader& reader);

    Pieces formulas;
};

/// A curve together with the float that it is read at.
class FormulasContainerWithInput {
    ENGINE_RECORD(FormulasContainerWithInput);

public:
    FormulasContainerWithInput() = default;
    FormulasContainerWithInput(Ref<ScriptableFloat> input, FormulasContainer formulas)
        : input(std::move(input)), formulas(std::move(formulas)) {}

    float Evaluate() const;
    float EvaluateWithDifferentInput(float x) const { return formulas.Evaluate(x); }

private:
    Ref<ScriptableFloat> input;
    FormulasContainer formulas;
};

}
