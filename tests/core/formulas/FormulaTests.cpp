/*
 * Loads a small asset type whose only field is a formula container, written in YAML in several
 * forms, and evaluates it at chosen inputs.
 */
#include "core/formulas/FormulasContainer.h"
#include "kit/TestApp.h"

namespace PavroKit {

class FormulaSample final : public DataAsset {
    ENGINE_TYPE(FormulaSample, DataAsset);

public:
    FormulasContainer curve;
};

ENGINE_DESCRIBE(FormulaSample) {
    ENGINE_FIELD(curve);
}

namespace {

TEST(Formulas, EvaluateAsAuthored) {
    // Worked values: the linear case is a + b * x = 2 + 3 * 5 = 17, so b is the slope, and a lone
    // formula still answers outside its inputRange. The limited increments reach 10 + 5 * 9 = 55
    // and stop at 30; with a negative step the limit is a floor. In the list, 10 lies in both
    // ranges and the first formula wins, while -4 and 30 lie in neither and go to the second; the
    // null entry is skipped.
    const struct {
        std::string curve;
        std::map<float, float> points;
    } cases[]{
        {"[]", {{3, 0}}},
        {"4.5", {{3, 4.5f}}},
        {"!PavroKit::ExponentialFormula { a: 2, b: 3, c: 1 }", {{2, 19}}},
        {"!PavroKit::LinearFormula { a: 2, b: 3, inputRange: [0, 1] }", {{5, 17}}},
        {"!PavroKit::LogarithmicFormula { a: 2, b: 10 }", {{1000, 6}}},
        {"!PavroKit::QuadraticFormula { a: 2, b: 3, c: 4 }", {{5, 69}}},
        {"!PavroKit::LinearIncrementalFormula { pivotX: 1, startValue: 10, increments: 5, isLimited: true, limit: 30 }",
         {{1, 10}, {3, 20}, {10, 30}}},
        {"!PavroKit::LinearIncrementalFormula { startValue: 100, increments: -5, isLimited: true }",
         {{2, 90}, {50, 0}}},
        {"[!PavroKit::FixedValueFormula { value: 1, inputRange: [0, 10] }, "
         "!PavroKit::SameAsInputFormula { inputRange: [10, 20] }, ~]",
         {{10, 1}, {11, 11}, {-4, -4}, {30, 30}}},
    };
    for (const auto& [curve, points] : cases) {
        Testing::TestApp app({.files = {{"Sample.asset.yaml", "!PavroKit::FormulaSample\ncurve: " + curve}}});
        // Evaluating a clone also shows that the formulas survive copying.
        const auto sample = Engine::Clone(Engine::Resources::Load<FormulaSample>("Sample"));
        for (const auto& [x, y] : points)
            EXPECT_FLOAT_EQ(sample->curve.Evaluate(x), y) << curve << " at " << x;
    }
}

}
}
