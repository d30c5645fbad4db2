/*
 * Wraps one blackboard in an asset, so that whoever refers to the asset reads and writes the same
 * records. Lookups by kind come from the `PropertyLookups` base and end in `TryGetProperty` here,
 * which answers only after `Initialize`. Editing calls go straight to the wrapped blackboard and
 * need no initialization. The settings module holds the list that its static `Initialize` walks at
 * start-up.
 */
#pragma once

#include "core/graph/blackboard/GraphBlackboard.h"
#include "core/settings/SettingsModule.h"

namespace PavroKit {

/// A blackboard that many agents and abilities share, such as the one that holds the enemies' common target.
class ExternalBlackboard final : public DataAsset,
                                 public IGraphBlackboardContainer,
                                 public PropertyLookups<ExternalBlackboard> {
    ENGINE_TYPE(ExternalBlackboard, DataAsset);

public:
    GraphBlackboard& Blackboard() override { return blackboard; }

    /// Only the first call counts.
    void Initialize();

    // Checks this asset's own flag first, so that the error can point to the asset; the wrapped
    // blackboard could only log a general one. The result is the shared record itself, so a value
    // written through it is seen by all other users.
    template <class T>
    GenericExposableProperty<T>* TryGetProperty(int nameHash, int propertyID = ExposableProperty::noID) {
        return RequireInitialized() ? blackboard.TryGetProperty<T>(nameHash, propertyID) : nullptr;
    }

    // While the game runs this gives null and hands `name` back unchanged in `validatedName`.
    ExposableProperty* AddProperty(std::type_index valueType, std::string_view name, std::string& validatedName) {
        return blackboard.AddProperty(valueType, name, validatedName);
    }
    void RemoveProperty(std::type_index valueType, std::string_view name) {
        blackboard.RemoveProperty(valueType, name);
    }
    void RemoveAllProperties() { blackboard.RemoveAllProperties(); }
    auto RenameProperty(ExposableProperty& property, std::string_view newName) {
        return blackboard.RenameProperty(property, newName);
    }
    void GetAllProperties(std::vector<ExposableProperty*>& listToFill) { blackboard.GetAllProperties(listToFill); }
    auto GetAllPropertiesOfType(std::type_index valueType) { return blackboard.GetAllPropertiesOfType(valueType); }
    template <class T>
    PropertyList<T>* GetAllPropertiesOfGenericType() {
        return blackboard.GetAllPropertiesOfGenericType<T>();
    }
    int GetPropertiesCountOfType(std::type_index valueType) { return blackboard.GetPropertiesCountOfType(valueType); }

private:
    bool RequireInitialized() const;

    // Initialized without an `exposed` blackboard, so a property marked `expose` is still answered
    // from here.
    GraphBlackboard blackboard;
    bool isInitialized = false;
};

/// Lists the external blackboards that are ready before the first scene.
class ExternalBlackboardsSettings final : public SettingsModule {
    ENGINE_TYPE(ExternalBlackboardsSettings, SettingsModule);

public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    int Priority() const override { return 23; }
    std::string_view Name() const override { return "AI/External Blackboards"; }
    std::string_view Description() const override {
        return "Automatically initializes assigned blackboards on game start (before the first scene is loaded).";
    }

    const std::vector<Ref<ExternalBlackboard>>& ExternalBlackboards() const { return externalBlackboards; }

private:
    std::vector<Ref<ExternalBlackboard>> externalBlackboards;
};

}
