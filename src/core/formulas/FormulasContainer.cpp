/*
 * Picks the piece of a curve that answers for an input, and reads the shorter ways in which
 * content may write a curve.
 */
#include "core/formulas/FormulasContainer.h"

#include "core/formulas/Formulas.h"
#include "core/variables/ScriptableFloat.h"

namespace PavroKit {

ENGINE_DESCRIBE(Formula) {
    ENGINE_FIELD(inputRange);
}

ENGINE_DESCRIBE(FormulasContainer) {
    ENGINE_FIELD(formulas);
    type.ShortForm([](FormulasContainer& self, const Engine::ContentNode& node, Engine::ContentReader& reader) {
        return self.ReadShortForm(node, reader);
    });
}

float FormulasContainer::Evaluate(float x) const {
    const Formula* deciding = nullptr;
    for (const auto& piece : formulas) {
        if (!piece)
            continue;
        // Set before the range test, so the last piece remains when none matches. With pieces over
        // [0, 10] and [11, 20], both 10.5 and -5 go to the second.
        deciding = piece.get();
        if (piece->InputRange().IsInRange(x))
            break;
    }
    return deciding ? deciding->Evaluate(x) : 0;
}

bool FormulasContainer::ReadShortForm(const Engine::ContentNode& node, Engine::ContentReader& reader) {
    // Tested first, so that a node which names a kind is read as one piece, whatever its shape.
    if (!node.Kind().empty()) {
        formulas = {nullptr};
        reader.Read(formulas.front(), node);
    } else if (node.IsScalar()) {
        // Its input range stays [0, 0], yet as the only piece it answers for every `x`.
        const auto constant = std::make_shared<FixedValueFormula>();
        reader.Read(constant->value, node);
        formulas = {constant};
    } else if (node.IsList()) {
        reader.Read(formulas, node);
    } else {
        return false;
    }
    return true;
}

ENGINE_DESCRIBE(FormulasContainerWithInput) {
    ENGINE_FIELD(input);
    ENGINE_FIELD(formulas);
}

float FormulasContainerWithInput::Evaluate() const {
    // `input` must be set, since it is dereferenced without a test.
    return formulas.Evaluate(input->Value());
}

}
