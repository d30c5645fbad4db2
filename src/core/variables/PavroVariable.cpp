/*
 * Implements fields that hold their own value or follow a shared variable asset. Content is read
 * through the short forms, which also set the mode. Reads and writes first resolve the reference
 * through LoadAsset, once until UnloadAsset, and then go to the field or the variable.
 * PavroAdvancedFloat picks its source by floatType instead of valueType, and adds the random range
 * and the operation on top.
 */
#include "core/variables/PavroVariable.h"

#include "core/easing/Ranges.h"
#include "core/logging/PavroDebugger.h"
#include "core/utilities/KHelper.h"
#include "core/variables/ScriptableFloat.h"

namespace PavroKit {

using Engine::ContentNode;
using Engine::ContentReader;

template <class T, class S>
const Engine::Type& PavroVariable<T, S>::StaticType() {
    static const Engine::Type& type = Engine::TypeAccess::Keep(Engine::TypeAccess::Build<PavroVariable>());
    return type;
}

template <class T, class S>
void PavroVariable<T, S>::DescribeType(Engine::TypeBuilder<PavroVariable>& type) {
    ENGINE_FIELD(valueType);
    ENGINE_FIELD(value);
    ENGINE_FIELD(scriptableVariableAsset);
    type.ShortForm([](PavroVariable& self, const ContentNode& node, ContentReader& reader) {
        const auto written = self.ReadShortForm(node, reader);
        // The long form yields nothing here, so the mode is left as it was.
        self.valueType = written.value_or(self.valueType);
        return written.has_value();
    });
}

template <class T, class S>
std::optional<PavroVariableValueType> PavroVariable<T, S>::ReadShortForm(const ContentNode& node,
                                                                         ContentReader& reader) {
    // A text or a layer's name cannot be told from a path, but a number can.
    const bool isPath = std::is_same_v<T, float> && node.IsScalar() && !node.Number();
    // A single entry named "variable" marks a reference for any T, which is how texts and layer
    // masks name one. For a float, a bare scalar that is no number will do as well.
    const ContentNode* variable = node.Entries().size() == 1 ? node.Find("variable") : nullptr;
    if (isPath || variable) {
        reader.Read(scriptableVariableAsset, variable ? *variable : node);
        return PavroVariableValueType::VariableAsset;
    }
    if (node.IsMapping())
        return std::nullopt;

    // Some owners follow a reference whatever the mode, so one that came from a template must not stay.
    scriptableVariableAsset = {};
    reader.Read(value, node);
    return PavroVariableValueType::Value;
}

template <class T, class S>
void PavroVariable<T, S>::Resolve() const {
    // Without a reference the variable is left alone rather than cleared: a copied
    // PavroAdvancedFloat receives its variable directly and has no reference of its own.
    if (scriptableVariableAsset.HasReference())
        scriptableVariable = scriptableVariableAsset.Load();
    isLoaded = true;
}

template <class T, class S>
void PavroVariable<T, S>::UnloadAsset() const {
    // Clearing the flag makes the next use resolve the reference again. A field that was never
    // resolved releases nothing.
    if (std::exchange(isLoaded, false))
        scriptableVariableAsset.Release();
}

template <class T, class S>
auto PavroVariable<T, S>::ReadVariable() const -> ValueResult {
    // Static because ValueResult is a reference for std::string, and a local would be gone by the
    // time the caller reads it.
    static const T neutral{};
    const S* variable = RequireVariable();
    return variable ? variable->Value() : neutral;
}

// In variable mode without a variable, the new value is dropped after the error; the field's own
// value is not touched.
template <class T, class S>
void PavroVariable<T, S>::Write(bool toVariable, T newValue) {
    LoadAsset();
    if (!toVariable)
        value = std::move(newValue);
    else if (S* variable = RequireVariable())
        variable->Set(std::move(newValue));
}

template <class T, class S>
S* PavroVariable<T, S>::RequireVariable() const {
    // Reported once per field, as a field may be read very often. The flag is only raised when the
    // variable is really missing.
    if (!scriptableVariable && !std::exchange(hasReportedMissingVariable, true))
        PavroDebugger::Log("Pavro Variable",
                           fmt::format("A field is set to use a {}, but has none.", Engine::TypeOf<S>().ShortName()),
                           LogType::Error);
    return scriptableVariable.Get();
}

// The header declares these instantiations extern, and the template bodies are only in this file,
// so a new pair of types needs a line in both places.
template class PavroVariable<float, ScriptableFloat>;
template class PavroVariable<std::string, ScriptableString>;
template class PavroVariable<LayerMask, ScriptableLayerMask>;

// An own text counts even when empty, while an empty default gives none.
std::optional<std::string> ContentValue(const PavroString& text) {
    if (text.ValueType() == PavroVariableValueType::Value)
        return text.Value();
    const Ref<ScriptableString>& variable = text.ScriptableVariableAsset().DirectAsset();
    if (!variable || variable->DefaultValue().empty())
        return std::nullopt;
    return variable->DefaultValue();
}

ENGINE_DESCRIBE(PavroFloat) {}
ENGINE_DESCRIBE(PavroString) {}
ENGINE_DESCRIBE(PavroLayerMask) {}

ENGINE_DESCRIBE(PavroAdvancedFloat) {
    ENGINE_FIELD(floatType);
    ENGINE_FIELD(min);
    ENGINE_FIELD(max);
    ENGINE_FIELD(randomizeSign);
    ENGINE_FIELD(performOperation);
    ENGINE_FIELD(operationValue);
    ENGINE_FIELD(operation);
    type.ShortForm([](PavroAdvancedFloat& self, const ContentNode& node, ContentReader& reader) {
        return self.ReadOwnShortForm(node, reader);
    });
}

// The bounds and the operand go through the constructor that carries a reference but reads the
// number, which fixes them at their current values. Reading them here can resolve the other
// field's references.
PavroAdvancedFloat::PavroAdvancedFloat(const PavroAdvancedFloat& other)
    : PavroFloat(other.value),
      floatType(other.floatType),
      min(other.min.Value(), other.min.ScriptableVariableAsset()),
      max(other.max.Value(), other.max.ScriptableVariableAsset()),
      randomizeSign(other.randomizeSign),
      performOperation(other.performOperation),
      operationValue(other.operationValue.Value(), other.operationValue.ScriptableVariableAsset()),
      operation(other.operation) {
    scriptableVariable = other.ScriptableVariable();
}

float PavroAdvancedFloat::Value() const {
    const float source = SourceValue();
    // The operation is applied on each read and never stored. After SetValue(5) with Multiply by
    // 2, Value returns 10.
    return performOperation ? KHelper::PerformOperationOnNumber(source, operationValue.Value(), operation) : source;
}

void PavroAdvancedFloat::SetValue(float newValue) {
    if (floatType != FloatType::PavroFloatRange)
        Write(floatType == FloatType::VariableAsset, newValue);
}

float PavroAdvancedFloat::SourceValue() const {
    if (floatType != FloatType::PavroFloatRange)
        return Read(floatType == FloatType::VariableAsset);

    // The bounds are fields themselves, so either can follow a variable, and both are read again
    // for each draw.
    const FloatRange range{min.Value(), max.Value()};
    return randomizeSign ? range.GetRandomValueAndSign() : range.GetRandomValue();
}

bool PavroAdvancedFloat::ReadOwnShortForm(const ContentNode& node, ContentReader& reader) {
    // Two entries make a range: [1, 3] draws between 1 and 3. Anything else is left to the
    // inherited short form.
    if (node.IsList() && node.Entries().size() == 2) {
        floatType = FloatType::PavroFloatRange;
        reader.Read(min, node.Entries()[0]);
        reader.Read(max, node.Entries()[1]);
        return true;
    }

    const auto written = ReadShortForm(node, reader);
    // The mode has to be carried over to floatType, as reads and writes here ignore valueType. For
    // the long form it stays unchanged.
    if (written)
        floatType = written == PavroVariableValueType::VariableAsset ? FloatType::VariableAsset : FloatType::Value;
    return written.has_value();
}

}
