// The fields through which nodes read: each is a constant, or names a property. docs/graphs.md shows how to write them.
#pragma once

#include "core/graph/references/BlackboardPropertyReference.h"

namespace PavroKit {

/// Reads a property of the kind `Stored` as a `T`, and gives its default whenever that fails.
template <class T, class Stored = T>
class BlackboardPropertyValueGetter : public BlackboardGenericPropertyReference<Stored> {
    ENGINE_RECORD_TEMPLATE(BlackboardPropertyValueGetter, BlackboardGenericPropertyReference<Stored>) {
        // Types that exist only at run time have no default to author.
        if constexpr (Engine::Authorable<T>)
            ENGINE_FIELD(defaultValue);
        ENGINE_FIELD(enableDefault);
        type.ShortForm([](ThisType& self, const Engine::ContentNode& node, Engine::ContentReader& reader) {
            return self.ReadShortForm(node, reader);
        });
    }

public:
    BlackboardPropertyValueGetter() = default;
    explicit BlackboardPropertyValueGetter(T defaultValue) : defaultValue(std::move(defaultValue)) {}

    // Tries the secondary blackboard, then the bound property, then the default. The result is a
    // reference into whichever of them answered, so copy it if it must outlive that storage.
    const T& Value() const {
        // With no blackboard targeted, the getter is a constant and `defaultValue` is that
        // constant.
        if (this->targetBlackboard == TargetBlackboard::None)
            return defaultValue;
        // A miss here is no error yet; the bound property is still tried.
        if (const T* value = TryGetValueFromSecondaryBlackboard())
            return *value;
        if (const auto* bound = this->BoundProperty()) {
            const T* value = Convert(&bound->value);
            // A property that exists but holds no `T` gives the default without a report.
            return value ? *value : defaultValue;
        }
        this->ReportFailedRead(enableDefault);
        return defaultValue;
    }

    const T& DefaultValue() const { return defaultValue; }

protected:
    // Answers true when it has read the node, as a property name or as a constant. False leaves
    // the node to be read by its field names.
    bool ReadShortForm(const Engine::ContentNode& node, Engine::ContentReader& reader) {
        if (this->ReadTarget(node, reader, blackboardKeys<Stored>, "default")) {
            if (const Engine::ContentNode* fallback = node.Find("default")) {
                // Writing a default beside the property name also says that a missing property is
                // acceptable.
                enableDefault = true;
                ReadDefault(*fallback, reader);
            }
            return true;
        }
        // An empty mapping without a kind says nothing about a constant, so it is not taken for
        // one.
        if (this->IsLongForm(node) || (node.IsMapping() && node.Entries().empty() && node.Kind().empty()))
            return false;
        // What remains is a constant. A node of 5 sets the target to `None` and the default to 5,
        // and `Value()` then gives 5.
        this->targetBlackboard = TargetBlackboard::None;
        ReadDefault(node, reader);
        return true;
    }

private:
    // Passes the pointer through when the kinds match, and otherwise asks the stored object for a
    // `T`. Null tells the caller to fall back.
    static const T* Convert(const Stored* stored) {
        if constexpr (std::is_same_v<T, Stored>)
            return stored;
        else
            return stored ? stored->template As<T>() : nullptr;
    }

    // Null both when the getter does not target a secondary blackboard and when that one lacks the
    // property.
    const T* TryGetValueFromSecondaryBlackboard() const {
        const SecondaryBlackboard* secondary = this->TargetedSecondary();
        if (!secondary)
            return nullptr;
        // Converted kinds are looked up among the general objects and not by their own type.
        if constexpr (std::is_same_v<T, Stored>)
            return secondary->TryGetProperty<T>(this->PropertyNameHash());
        else
            return Convert(secondary->TryGetGeneralObjectProperty(this->PropertyNameHash()));
    }

    void ReadDefault(const Engine::ContentNode& node, Engine::ContentReader& reader) {
        // A run-time type can't be written as content, so anything but an empty node is an error.
        if constexpr (Engine::Authorable<T>)
            reader.Read(defaultValue, node);
        else if (!node.IsNothing())
            reader.Error(node, "this value exists only at run time; name a property");
    }

    // Serves as the constant when no blackboard is targeted and as the fallback otherwise.
    T defaultValue = NewPropertyValue<T>();
    /// Only silences the error about a missing property; the default is given either way.
    bool enableDefault = false;
};

}

namespace Engine {

/// A text that a getter reads from a blackboard is known only as the game runs; its own constant is a name.
template <>
struct NamesOf<PavroKit::BlackboardPropertyValueGetter<std::string>> {
    static void Get(const PavroKit::BlackboardPropertyValueGetter<std::string>& text, const ContentNode& node,
                    FoundNames& names) {
        // Only a constant is certain to be the text in use. A default beside a property is not
        // listed, since the property may replace it.
        if (text.MyTargetBlackboard() == PavroKit::TargetBlackboard::None)
            NamesOf<std::string>::Get(text.DefaultValue(), node, names);
        else
            names.unknown = true;
    }
};

}

namespace PavroKit {

using BlackboardFloatGetter = BlackboardPropertyValueGetter<float>;
using BlackboardIntGetter = BlackboardPropertyValueGetter<int>;
using BlackboardBoolGetter = BlackboardPropertyValueGetter<bool>;
using BlackboardStringGetter = BlackboardPropertyValueGetter<std::string>;
using BlackboardVector3Getter = BlackboardPropertyValueGetter<Vec3>;
using BlackboardSceneObjectGetter = BlackboardPropertyValueGetter<Ref<SceneObject>>;
using BlackboardDataAssetGetter = BlackboardPropertyValueGetter<Ref<DataAsset>>;
using BlackboardObjectGetter = BlackboardPropertyValueGetter<Ref<Engine::Object>>;
using BlackboardSystemObjectGetter = BlackboardPropertyValueGetter<PlainObject>;
/// Reads a plain-object property, or a general object of the secondary blackboard, that holds a `T`.
template <class T>
using BlackboardSystemObjectGetterOf = BlackboardPropertyValueGetter<T, PlainObject>;

// Holds a handle, so a read gives the advanced float itself and `Evaluate` asks it for a number.
class BlackboardAdvancedFloatGetter : public BlackboardPropertyValueGetter<AdvancedFloatHandle> {
    ENGINE_RECORD(BlackboardAdvancedFloatGetter, BlackboardPropertyValueGetter<AdvancedFloatHandle>);

public:
    BlackboardAdvancedFloatGetter() = default;
    explicit BlackboardAdvancedFloatGetter(AdvancedFloatHandle defaultValue) : Base(std::move(defaultValue)) {}
    // Wraps the number in a newly allocated advanced float.
    explicit BlackboardAdvancedFloatGetter(float defaultValue)
        : Base(std::make_shared<PavroAdvancedFloat>(defaultValue)) {}

    /// Evaluates the advanced float, which may give another number each time; 0 without one.
    float Evaluate() const {
        const AdvancedFloatHandle& number = Value();
        return number ? number->Value() : 0;
    }
};

/// Can also stand for the actor that runs the graph.
class BlackboardActorGetter : public BlackboardPropertyValueGetter<Ref<PavroActor>> {
    ENGINE_RECORD(BlackboardActorGetter, BlackboardPropertyValueGetter<Ref<PavroActor>>);

public:
    BlackboardActorGetter() = default;
    explicit BlackboardActorGetter(bool targetIsThisActor) : targetIsThisActor(targetIsThisActor) {}
    explicit BlackboardActorGetter(Ref<PavroActor> defaultActor) : Base(std::move(defaultActor)) {}

    // Hides the base method without overriding it, so a call through the base type misses the
    // `self` case. It returns by value because the running actor is not stored here.
    Ref<PavroActor> Value() const {
        if (!targetIsThisActor)
            return Base::Value();
        // Without a collection the answer is null, and no failed read is reported.
        return blackboardCollection ? blackboardCollection->Actor() : nullptr;
    }

private:
    // When set, it outranks the property and the default.
    bool targetIsThisActor = false;
};

/// Reads a number either from a plain property or from an advanced float.
template <class Number, class Source>
class BlackboardDynamicNumberGetter {
    // Chooses the content keys and the conversion at compile time.
    static constexpr bool isInt = std::is_same_v<Number, int>;

    ENGINE_RECORD_TEMPLATE(BlackboardDynamicNumberGetter) {
        // The first two keys differ by number type: `intType` and `normalIntGetter` for ints,
        // `floatType` and `normalFloatGetter` for floats.
        ENGINE_FIELD_AS(sourceKey, source);
        ENGINE_FIELD_AS(normalKey, normalGetter);
        ENGINE_FIELD(advancedFloatGetter);
        type.ShortForm([](ThisType& self, const Engine::ContentNode& node, Engine::ContentReader& reader) {
            return self.ReadShortForm(node, reader);
        });
    }

public:
    BlackboardDynamicNumberGetter() = default;
    // The source stays normal, so the number becomes the default of the normal getter.
    explicit BlackboardDynamicNumberGetter(Number value) : normalGetter(value) {}

    // Binds only the selected getter. The source must therefore be settled before this call, as
    // the other getter stays unbound.
    void Initialize(const BlackboardCollection* collection) { Selected().Initialize(collection); }
    void SetSecondaryBlackboard(SecondaryBlackboard* blackboard) { Selected().SetSecondaryBlackboard(blackboard); }

    Number Value() const {
        if (source == normal)
            return normalGetter.Value();
        // A source outside the two known kinds gives 0.
        if (source != Source::PavroAdavncedFloat)
            return 0;

        const AdvancedFloatHandle& number = advancedFloatGetter.Value();
        // Takes the default and not `Value()`, because the normal getter was not bound when the
        // advanced one is selected.
        if (!number)
            return normalGetter.DefaultValue();
        // Ints use the advanced float's own int conversion.
        if constexpr (isInt)
            return number->ValueInt();
        else
            return number->Value();
    }

private:
    // The zero enumerator, whatever the enum calls it, so one template serves both source enums.
    static constexpr Source normal{};
    static constexpr std::string_view sourceKey = isInt ? "intType" : "floatType";
    static constexpr std::string_view normalKey = isInt ? "normalIntGetter" : "normalFloatGetter";

    // The getters differ in type, so they are handed out through their common base.
    BlackboardPropertyReference& Selected() {
        if (source == normal)
            return normalGetter;
        return advancedFloatGetter;
    }

    bool ReadShortForm(const Engine::ContentNode& node, Engine::ContentReader& reader) {
        // One of the full field names marks the long form, which is left to the described fields.
        if (BlackboardPropertyReference::HasAnyKey(node, {sourceKey, normalKey, "advancedFloatGetter"}))
            return false;
        // `advanced` must be the sole entry, and that entry goes to the advanced getter. Any other
        // node, such as a plain 3, goes to the normal getter, which reads it as a constant or a
        // property.
        if (BlackboardPropertyReference::HasAnyKey(node, {"advanced"}) && node.Entries().size() == 1) {
            source = Source::PavroAdavncedFloat;
            reader.Read(advancedFloatGetter, node.Entries().front());
        } else {
            // Set outright, so that reading a node again can switch back from an advanced float.
            source = normal;
            reader.Read(normalGetter, node);
        }
        return true;
    }

    Source source = normal;
    // Its default also answers for an advanced float that is missing.
    BlackboardPropertyValueGetter<Number> normalGetter;
    // Seldom used, so it borrows the other getter's default rather than cost every clone an advanced float.
    BlackboardAdvancedFloatGetter advancedFloatGetter{AdvancedFloatHandle()};
};

namespace DynamicGetter {
// The normal kind must stay 0, as the template finds it by value-initializing the enum.
enum class FloatType { NormalFloat = 0, PavroAdavncedFloat = 1 };
// The second enumerator must be spelled alike in both enums, because the template refers to it by
// name.
enum class IntType { NormalInt = 0, PavroAdavncedFloat = 1 };
}

using BlackboardDynamicFloatGetter = BlackboardDynamicNumberGetter<float, DynamicGetter::FloatType>;
using BlackboardDynamicIntGetter = BlackboardDynamicNumberGetter<int, DynamicGetter::IntType>;

}
