#pragma once

#include "core/graph/blackboard/ExposableProperty.h"

#include <typeindex>

namespace PavroKit {

/// The typed property store of one brain, ability or external blackboard. While the game runs only its values change.
///
/// A blackboard holds a handful of properties and is cloned with every enemy, so it builds no index: a lookup compares
/// the stored hashes of one kind, and getters and setters keep what they find.
class GraphBlackboard : public PropertyLookups<GraphBlackboard> {
    ENGINE_RECORD(GraphBlackboard);

public:
    /// The eleven value types, in kind order.
    static std::span<const std::type_index> SupportedTypes();

    /// Before any lookup. Exposed properties are then answered from `exposed`, which must outlive this blackboard.
    void Initialize(GraphBlackboard* exposed = nullptr);

    /// The live record with that id (when it is 0 or more), else the one with that name hash, else none.
    template <class T>
    GenericExposableProperty<T>* TryGetProperty(int nameHash, int propertyID = ExposableProperty::noID) {
        if (!RequireInitialized())
            return nullptr;

        GenericExposableProperty<T>* found = nullptr;
        for (const auto& property : *GetAllPropertiesOfGenericType<T>()) {
            if (propertyID >= 0 && property->id == propertyID && property->nameHash) {
                found = property.get();
                break;
            }
            if (!found && property->nameHash == nameHash)
                found = property.get();
        }
        if (found && found->expose && exposedBlackboard)
            return exposedBlackboard->TryGetProperty<T>(nameHash, propertyID);
        return found;
    }

    // Editing, which is refused while the game runs.

    /// None for an unsupported type.
    ExposableProperty* AddProperty(std::type_index valueType, std::string_view name, std::string& validatedName);
    void RemoveProperty(std::type_index valueType, std::string_view name);
    void RemoveAllProperties();
    /// The name that the property has afterwards; nothing when refused.
    std::optional<std::string> RenameProperty(ExposableProperty& property, std::string_view newName);
    /// A form of `name` that no other property has: "Speed", "Speed (1)", "Speed (2)"...
    std::string ValidateName(std::string_view name, std::optional<std::string_view> presentName = {});

    void GetAllProperties(std::vector<ExposableProperty*>& listToFill);
    /// Nothing for an unsupported type.
    std::optional<std::vector<ExposableProperty*>> GetAllPropertiesOfType(std::type_index valueType);
    int GetPropertiesCountOfType(std::type_index valueType);

    /// None for an unsupported type.
    template <class T>
    PropertyList<T>* GetAllPropertiesOfGenericType() {
        PropertyList<T>* match = nullptr;
        ForEachList([&]<class Value>(PropertyList<Value>& list) {
            if constexpr (std::is_same_v<Value, T>)
                match = &list;
        });
        return match;
    }

    /// Calls `visit(list)` for every kind, in kind order.
    template <class Visit>
    void ForEachList(Visit visit) {
        [&](auto&... lists) {
            (visit(lists), ...);
        }(floatProperties, advancedFloatProperties, intProperties, boolProperties, stringProperties, vector3Properties,
          sceneObjectProperties, dataAssetProperties, actorProperties, objectProperties, systemObjectProperties);
    }

private:
    template <class Visit>
    void ForEachProperty(Visit visit);
    template <class Visit>
    void WithListOf(std::type_index valueType, Visit visit);
    void AssignMissingIDs();
    bool RequireInitialized() const;

    PropertyList<float> floatProperties;
    PropertyList<AdvancedFloatHandle> advancedFloatProperties;
    PropertyList<int> intProperties;
    PropertyList<bool> boolProperties;
    PropertyList<std::string> stringProperties;
    PropertyList<Vec3> vector3Properties;
    PropertyList<Ref<SceneObject>> sceneObjectProperties;
    PropertyList<Ref<DataAsset>> dataAssetProperties;
    PropertyList<Ref<PavroActor>> actorProperties;
    PropertyList<Ref<Engine::Object>> objectProperties;
    PropertyList<PlainObject> systemObjectProperties;
    int nextPropertyID = 0;

    GraphBlackboard* exposedBlackboard = nullptr;
    bool isInitialized = false;
};

/// One agent's own values for the exposed properties of its brain.
class ExposedBrainBlackboard : public GraphBlackboard {
    ENGINE_RECORD(ExposedBrainBlackboard, GraphBlackboard);
};

/// A graph asset that has a blackboard.
class IGraphBlackboardContainer {
public:
    virtual GraphBlackboard& Blackboard() = 0;

protected:
    ~IGraphBlackboardContainer() = default;
};

}
