// The eleven kinds of value that a blackboard holds.
#pragma once

#include "core/actors/PavroActor.h"
#include "core/variables/PavroVariable.h"

namespace PavroKit {

/// Shared, so that a node can write through what it reads from a blackboard. May be none.
using AdvancedFloatHandle = std::shared_ptr<PavroAdvancedFloat>;

/// A shared handle to a run-time value of any type. May be none.
class PlainObject {
public:
    PlainObject() = default;
    PlainObject(std::nullptr_t) {}
    template <class T>
    PlainObject(std::shared_ptr<T> shared) : object(std::move(shared)), type(&typeid(T)) {}

    /// A handle to a new object that holds `value`.
    template <class T>
    static PlainObject Box(T value) {
        return std::make_shared<T>(std::move(value));
    }

    explicit operator bool() const { return object != nullptr; }

    /// The object when it is exactly a `T`, else none.
    template <class T>
    T* As() const {
        return object && *type == typeid(T) ? static_cast<T*>(object.get()) : nullptr;
    }

private:
    std::shared_ptr<void> object;
    const std::type_info* type = nullptr;
};

/// One `Holder` for each kind, in kind order.
template <template <class> class Holder>
using PerPropertyKind = std::tuple<Holder<float>, Holder<AdvancedFloatHandle>, Holder<int>, Holder<bool>,
                                   Holder<std::string>, Holder<Vec3>, Holder<Ref<SceneObject>>, Holder<Ref<DataAsset>>,
                                   Holder<Ref<PavroActor>>, Holder<Ref<Engine::Object>>, Holder<PlainObject>>;

/// What a new property of that kind holds.
template <class T>
T NewPropertyValue() {
    if constexpr (std::is_same_v<T, AdvancedFloatHandle>)
        return std::make_shared<PavroAdvancedFloat>(0.f);
    else
        return T{};
}

/// Gives a class with a `TryGetProperty<T>` the same lookup under the name of each kind.
template <class Self>
class PropertyLookups {
public:
    auto TryGetFloatProperty(auto... key) { return Find<float>(key...); }
    auto TryGetAdvancedFloatProperty(auto... key) { return Find<AdvancedFloatHandle>(key...); }
    auto TryGetIntProperty(auto... key) { return Find<int>(key...); }
    auto TryGetBoolProperty(auto... key) { return Find<bool>(key...); }
    auto TryGetStringProperty(auto... key) { return Find<std::string>(key...); }
    auto TryGetVector3Property(auto... key) { return Find<Vec3>(key...); }
    auto TryGetSceneObjectProperty(auto... key) { return Find<Ref<SceneObject>>(key...); }
    auto TryGetDataAssetProperty(auto... key) { return Find<Ref<DataAsset>>(key...); }
    auto TryGetActorProperty(auto... key) { return Find<Ref<PavroActor>>(key...); }
    auto TryGetObjectProperty(auto... key) { return Find<Ref<Engine::Object>>(key...); }
    auto TryGetSystemObjectProperty(auto... key) { return Find<PlainObject>(key...); }

private:
    friend Self;
    PropertyLookups() = default;

    template <class T>
    auto Find(auto... key) {
        return static_cast<Self*>(this)->template TryGetProperty<T>(key...);
    }
};

}
