/*
 * Loads a small YAML asset whose fields hold either an inline value or a reference to a variable
 * asset, and checks what each written form reads as. Every test builds a Fixture with its own
 * field text, which the fixture puts into an asset file next to the Coins and Name variables. The
 * tests then read or write through the loaded samples and, where sharing matters, compare with the
 * Coins asset, which starts at 7.
 */
#include "core/variables/ScriptableFloat.h"
#include "kit/TestApp.h"

namespace PavroKit {

class ValueFieldSamples final : public DataAsset {
    ENGINE_TYPE(ValueFieldSamples, DataAsset);

public:
    PavroFloat plain{1};
    PavroAdvancedFloat advanced;
    PavroString text;
    PavroLayerMask mask;
};

ENGINE_DESCRIBE(ValueFieldSamples) {
    ENGINE_FIELD(plain);
    ENGINE_FIELD(advanced);
    ENGINE_FIELD(text);
    ENGINE_FIELD(mask);
}

namespace {

struct Fixture {
    explicit Fixture(const std::string& fields)
        : app({.files = {{"Coins.asset.yaml", "!PavroKit::ScriptableFloat { defaultValue: 7 }"},
                         {"Name.asset.yaml", "!PavroKit::ScriptableString { defaultValue: Ada }"},
                         {"Samples.asset.yaml", "!PavroKit::ValueFieldSamples { " + fields + " }"}}}) {}

    // Has to come first: members are initialised in order, and the two loads below need the files
    // that this app provides.
    Testing::TestApp app;
    Ref<ValueFieldSamples> samples = Engine::Resources::Load<ValueFieldSamples>("Samples");
    Ref<ScriptableFloat> coins = Engine::Resources::Load<ScriptableFloat>("Coins");
};

TEST(ValueFields, FloatsReadTheSameInEveryFormAlsoWhenCloned) {
    const std::pair<std::string, float> forms[]{
        {"5", 5},
        {"Coins", 7},
        {"{ variable: Coins }", 7},
        {"{ variable: { address: Coins } }", 7},
        {"{ value: 3, scriptableVariableAsset: Coins }", 3},
    };
    for (const auto& [form, expected] : forms) {
        SCOPED_TRACE(form);
        const Fixture fixture(fmt::format("plain: {0}, advanced: {0}", form));
        for (const auto& samples : {Engine::Clone(fixture.samples), fixture.samples}) {
            EXPECT_EQ(samples->plain.Value(), expected);
            EXPECT_EQ(samples->advanced.Value(), expected);
            // Only the bare number leaves no variable behind. The form with both entries reads its
            // inline 3 and still reports its asset.
            EXPECT_EQ(bool(samples->plain.ScriptableVariable()), form != "5");
        }
    }
}

TEST(ValueFields, TextsAndMasksAreInlineUnlessTheySayVariable) {
    {
        // Name is also the address of a variable that holds Ada, so getting Name back proves that
        // a bare word stays text.
        const Fixture fixture("text: Name, mask: Everything");
        EXPECT_EQ(fixture.samples->text.Value(), "Name");
        EXPECT_EQ(fixture.samples->mask.Value(), LayerMask::All);
    }
    const Fixture fixture("text: { variable: Name }");
    EXPECT_EQ(fixture.samples->text.Value(), "Ada");
}

TEST(ValueFields, WritingGoesToTheVariableWhichIsHeldUntilUnloaded) {
    const Fixture fixture("plain: { variable: { address: Coins } }");
    fixture.samples->plain.SetValue(9);
    EXPECT_EQ(fixture.coins->Value(), 9);
    // The one use is the field's own. The fixture's reference to Coins is not counted, or the
    // count could not drop to 0 below.
    EXPECT_EQ(Engine::AssetHandle::UseCount({"Coins"}), 1);
    fixture.samples->plain.UnloadAsset();
    EXPECT_EQ(Engine::AssetHandle::UseCount({"Coins"}), 0);
}

TEST(ValueFields, AMissingVariableReadsAsZeroWithOneError) {
    Fixture fixture("plain: { valueType: VariableAsset, value: 4 }");
    fixture.samples->plain.SetValue(2);
    EXPECT_EQ(fixture.samples->plain.Value(), 0);
    // The valueType asks for a variable and none is named, so both the inline 4 and the written 2
    // are ignored. The write and the read together log a single error.
    EXPECT_EQ(fixture.app.TakeErrors("ScriptableFloat"), 1);
}

TEST(AdvancedFloat, DrawsAnewOnEveryReadThenAppliesItsOperation) {
    const Fixture fixture("advanced: { floatType: PavroFloatRange, min: 2, max: 5, randomizeSign: true, "
                          "performOperation: true, operation: Multiply, operationValue: 10 }");
    fixture.samples->advanced.SetValue(1000);
    std::set<float> draws;
    for (int i = 0; i < 40; ++i) {
        const float draw = fixture.samples->advanced.Value();
        // Draws between 2 and 5 times 10 have a magnitude of 20 to 50, which is 35 give or take
        // 15. The 1000 written above must not show.
        EXPECT_NEAR(std::abs(draw), 35, 15);
        draws.insert(draw);
    }
    EXPECT_EQ(draws.size(), 40u);
    // The set is sorted, so its smallest times its largest is negative only if both signs were
    // drawn.
    EXPECT_LT(*draws.begin() * *draws.rbegin(), 0);
}

TEST(AdvancedFloat, ACopyFollowsTheVariableButFreezesTheBounds) {
    // With one name the copy follows the variable to 9. With a pair, the bounds were read as 7
    // when the copy was made and stay so, while the original reads 9; equal bounds make the draw
    // predictable.
    for (const auto& [form, expected] : {std::pair{"Coins", 9.f}, {"[Coins, Coins]", 7.f}}) {
        const Fixture fixture(fmt::format("advanced: {}", form));
        const PavroAdvancedFloat copy = fixture.samples->advanced;
        fixture.coins->Set(9);
        EXPECT_EQ(copy.Value(), expected) << form;
        EXPECT_EQ(fixture.samples->advanced.Value(), 9) << form;
    }
}

}
}
