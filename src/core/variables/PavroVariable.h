// Fields that hold either a value of their own or a reference to a shared variable. See docs/content.md for how
// content writes them.
#pragma once

#include "core/assets/PavroAsset.h"
#include "core/utilities/NumberRelation.h"

namespace PavroKit {

class ScriptableFloat;
class ScriptableLayerMask;
class ScriptableString;

enum class PavroVariableValueType { Value = 0, VariableAsset = 1 };

/// A `T`, or a reference to a variable asset `S` that holds one. The reference is resolved on first use.
template <class T, class S>
class PavroVariable {
    ENGINE_RECORD(PavroVariable);

public:
    using ValueResult = std::conditional_t<std::is_trivially_copyable_v<T>, T, const T&>;

    PavroVariable(T value = {}) : value(std::move(value)) {}
    /// It carries the reference, but still reads `value`.
    PavroVariable(T value, PavroAsset<S> asset) : value(std::move(value)), scriptableVariableAsset(std::move(asset)) {}
    PavroVariable(const PavroVariable&) = default;
    PavroVariable(PavroVariable&&) = default;
    PavroVariable& operator=(const PavroVariable&) = default;
    PavroVariable& operator=(PavroVariable&&) = default;
    virtual ~PavroVariable() = default;

    virtual ValueResult Value() const { return Read(valueType == PavroVariableValueType::VariableAsset); }
    /// Writing to a variable saves it and raises its events.
    virtual void SetValue(T newValue) {
        Write(valueType == PavroVariableValueType::VariableAsset, std::move(newValue));
    }

    PavroVariableValueType ValueType() const { return valueType; }
    /// The referenced variable, also while the field reads its own value; none without a reference.
    const Ref<S>& ScriptableVariable() const {
        LoadAsset();
        return scriptableVariable;
    }
    const PavroAsset<S>& ScriptableVariableAsset() const { return scriptableVariableAsset; }

    /// For owners that want a variable that is loaded by address held only while they live.
    void LoadAsset() const {
        if (!isLoaded)
            Resolve();
    }
    void UnloadAsset() const;

protected:
    ValueResult Read(bool fromVariable) const {
        LoadAsset();
        return fromVariable ? ReadVariable() : value;
    }
    void Write(bool toVariable, T newValue);

    /// Reads a plain value or `{ variable: reference }`, and says which it was; nothing for the long form.
    std::optional<PavroVariableValueType> ReadShortForm(const Engine::ContentNode& node, Engine::ContentReader& reader);

    PavroVariableValueType valueType = PavroVariableValueType::Value;
    T value;
    PavroAsset<S> scriptableVariableAsset;

    mutable Ref<S> scriptableVariable;

private:
    void Resolve() const;
    ValueResult ReadVariable() const;
    S* RequireVariable() const;

    mutable bool isLoaded = false;
    mutable bool hasReportedMissingVariable = false;
};

extern template class PavroVariable<float, ScriptableFloat>;
extern template class PavroVariable<std::string, ScriptableString>;
extern template class PavroVariable<LayerMask, ScriptableLayerMask>;

class PavroFloat : public PavroVariable<float, ScriptableFloat> {
    ENGINE_RECORD(PavroFloat, PavroVariable);
    friend struct Engine::RangeOf<PavroFloat>;

public:
    using PavroVariable::PavroVariable;

    int ValueInt() const { return Math::RoundToInt(Value()); }
};

class PavroString final : public PavroVariable<std::string, ScriptableString> {
    ENGINE_RECORD(PavroString, PavroVariable);

public:
    using PavroVariable::PavroVariable;
};

/// The text that a string field holds as the content settles it: its own, or the default of the variable that it
/// names, which the game reads until something sets it. None for a variable that is left empty, or reached by
/// address: that one is known only as the game runs.
std::optional<std::string> ContentValue(const PavroString& text);

class PavroLayerMask final : public PavroVariable<LayerMask, ScriptableLayerMask> {
    ENGINE_RECORD(PavroLayerMask, PavroVariable);

public:
    using PavroVariable::PavroVariable;
};

/// A float field that can also be a random range, drawn anew on every read, and can apply one operation to its value.
class PavroAdvancedFloat final : public PavroFloat {
    ENGINE_RECORD(PavroAdvancedFloat, PavroFloat);

public:
    enum class FloatType { Value = 0, VariableAsset = 1, PavroFloatRange = 2 };

    PavroAdvancedFloat(float value = 0) : PavroFloat(value) {}
    /// A copy shares the variable, but its bounds and its operand stay at the numbers that they have now.
    PavroAdvancedFloat(const PavroAdvancedFloat& other);
    PavroAdvancedFloat& operator=(const PavroAdvancedFloat& other) { return *this = PavroAdvancedFloat(other); }
    PavroAdvancedFloat(PavroAdvancedFloat&&) = default;
    PavroAdvancedFloat& operator=(PavroAdvancedFloat&&) = default;

    float Value() const override;
    /// A random range ignores it.
    void SetValue(float newValue) override;
    int ValueIntCeil() const { return Math::CeilToInt(Value()); }
    int ValueIntFloor() const { return Math::FloorToInt(Value()); }

    FloatType MyType() const { return floatType; }
    void SetMyType(FloatType type) { floatType = type; }

private:
    float SourceValue() const;
    bool ReadOwnShortForm(const Engine::ContentNode& node, Engine::ContentReader& reader);

    FloatType floatType = FloatType::Value;
    PavroFloat min;
    PavroFloat max;
    bool randomizeSign = false;
    bool performOperation = false;
    PavroFloat operationValue;
    NumberOperation operation = NumberOperation::Add;
};

}

namespace Engine {

/// A string field names what its `ContentValue` is.
template <>
struct NamesOf<PavroKit::PavroString> {
    static void Get(const PavroKit::PavroString& text, const ContentNode&, FoundNames& names) {
        if (std::optional<std::string> value = PavroKit::ContentValue(text))
            names.known.push_back(std::move(*value));
        else
            names.unknown = true;
    }
};

/// A range holds the number that the field writes itself; a variable's number is its own affair.
template <>
struct RangeOf<PavroKit::PavroFloat> {
    static std::optional<double> Get(const PavroKit::PavroFloat& number) {
        if (number.valueType != PavroKit::PavroVariableValueType::Value)
            return std::nullopt;
        return number.value;
    }
    static void Set(PavroKit::PavroFloat& number, double end) { number.value = static_cast<float>(end); }
    static double Held(double end) { return static_cast<float>(end); }
    static constexpr std::string_view unit = "";
};

}
