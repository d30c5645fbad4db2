/*
 * Carries values from a trigger to the branch it starts, in one hash map for each kind. The
 * setters and getters by kind all end in `SetProperty` and `TryGetProperty`, which pick the map by
 * the value's type. Values of other types are boxed and kept in a map of their own.
 */
#pragma once

#include "core/graph/blackboard/PropertyKinds.h"

namespace PavroKit {

/// What a trigger tells the branch that it starts: values by name hash, each kind on its own. Nothing clears them.
class SecondaryBlackboard : public PropertyLookups<SecondaryBlackboard> {
public:
    template <class T>
    void SetProperty(int nameHash, T value) {
        // `std::get` by type needs exactly one map of `T`, so a type outside the property kinds
        // does not compile. Setting a hash again replaces the value in place, and a pointer from
        // an earlier lookup then shows the new one.
        std::get<ByNameHash<T>>(values).insert_or_assign(nameHash, std::move(value));
    }
    /// The stored value, or none.
    template <class T>
    const T* TryGetProperty(int nameHash) const {
        return Find(std::get<ByNameHash<T>>(values), nameHash);
    }

    void SetFloatProperty(int nameHash, float value) { SetProperty(nameHash, value); }
    void SetAdvancedFloatProperty(int nameHash, const AdvancedFloatHandle& value) { SetProperty(nameHash, value); }
    void SetIntProperty(int nameHash, int value) { SetProperty(nameHash, value); }
    void SetBoolProperty(int nameHash, bool value) { SetProperty(nameHash, value); }
    void SetStringProperty(int nameHash, const std::string& value) { SetProperty(nameHash, value); }
    void SetVector3Property(int nameHash, Vec3 value) { SetProperty(nameHash, value); }
    void SetSceneObjectProperty(int nameHash, const Ref<SceneObject>& value) { SetProperty(nameHash, value); }
    void SetDataAssetProperty(int nameHash, const Ref<DataAsset>& value) { SetProperty(nameHash, value); }
    void SetPavroActorProperty(int nameHash, const Ref<PavroActor>& value) { SetProperty(nameHash, value); }
    void SetObjectProperty(int nameHash, const Ref<Engine::Object>& value) { SetProperty(nameHash, value); }
    void SetSystemObjectProperty(int nameHash, const PlainObject& value) { SetProperty(nameHash, value); }

    // Reads the same map as the inherited `TryGetActorProperty`, but can also be called on a const
    // blackboard.
    const Ref<PavroActor>* TryGetPavroActorProperty(int nameHash) const {
        return TryGetProperty<Ref<PavroActor>>(nameHash);
    }

    /// For values of any other type, which `BlackboardSystemObjectGetterOf` reads.
    template <class T>
    void SetGeneralObjectProperty(int nameHash, T value) {
        // The box remembers exactly `T`, and `PlainObject::As` compares exactly: a value stored as
        // an int cannot be read as a float.
        generalObjectByNameHash.insert_or_assign(nameHash, PlainObject::Box(std::move(value)));
    }
    const PlainObject* TryGetGeneralObjectProperty(int nameHash) const {
        return Find(generalObjectByNameHash, nameHash);
    }

private:
    template <class T>
    using ByNameHash = std::unordered_map<int, T>;

    template <class T>
    static const T* Find(const ByNameHash<T>& map, int nameHash) {
        const auto found = map.find(nameHash);
        // Points into the map. Later insertions do not move the value, since an `unordered_map`
        // keeps its elements in place when it rehashes.
        return found == map.end() ? nullptr : &found->second;
    }

    PerPropertyKind<ByNameHash> values;
    // Apart from the `PlainObject` map in `values`, so a general object and a system object under
    // one hash do not overwrite each other.
    ByNameHash<PlainObject> generalObjectByNameHash;
};

}
