// What fills an ability's own blackboard from outside its graph: assets, plain objects, and numbers that follow its
// level. Content writes each container as the list that it holds.
#pragma once

#include "core/graph/blackboard/GraphBlackboard.h"
#include "core/records/SmallRecords.h"

namespace PavroKit::CharacterControls {

class Ability;

/// An asset that is held for as long as an instance of the ability lives.
class AbilityAssetModule : public Engine::Described {
    ENGINE_TYPE(AbilityAssetModule, Engine::Described);

public:
    virtual void LoadAsset(Ability& ability) = 0;
    virtual void ReleaseAsset() = 0;
};

/// Loads an asset into an object property.
class ObjectAbilityAssetModule final : public AbilityAssetModule {
    ENGINE_TYPE(ObjectAbilityAssetModule, AbilityAssetModule);

public:
    void LoadAsset(Ability& ability) override;
    void ReleaseAsset() override { asset.Release(); }

private:
    PavroAsset<Engine::Object> asset;
    std::string internalBlackboardObjectProperty;
};

struct AbilityAssetsContainer {
    ENGINE_RECORD(AbilityAssetsContainer);

    std::vector<std::shared_ptr<AbilityAssetModule>> modules;
};

/// Writes a plain object into a property when the ability is equipped.
class AbilitySystemObjectInitiailzer : public Engine::Described {
    ENGINE_TYPE(AbilitySystemObjectInitiailzer, Engine::Described);

public:
    void Apply(GraphBlackboard& blackboard);

protected:
    virtual PlainObject GetObject() = 0;

private:
    std::string propertyName;
};

class AbilitySystemObjectTilesGroupInitiailzer final : public AbilitySystemObjectInitiailzer {
    ENGINE_TYPE(AbilitySystemObjectTilesGroupInitiailzer, AbilitySystemObjectInitiailzer);

    PlainObject GetObject() override { return PlainObject::Box(tilesGroup); }

    TilesGroup tilesGroup;
};

struct AbilitySystemObjectInitiailzersContainer {
    ENGINE_RECORD(AbilitySystemObjectInitiailzersContainer);

    std::vector<std::shared_ptr<AbilitySystemObjectInitiailzer>> initializers;
};

/// Keeps a property in step with the ability's level. "combat/abilities/UpgradeableProperties.h" has the kinds.
class AbilityUpgradeableProperty : public Engine::Described {
    ENGINE_TYPE(AbilityUpgradeableProperty, Engine::Described);

public:
    void Initialize(Ability& owner, const Ref<PavroActor>& ownersActor, GraphBlackboard& blackboard);
    virtual void UpdateValue(int level) = 0;
    /// It has nothing to undo: its listeners end with the ability.
    void Destroy() {}

protected:
    virtual void OnInitialize(GraphBlackboard& blackboard) = 0;

    std::string propertyName;

    Ability* ability = nullptr;
    Ref<PavroActor> actor;
};

struct AbilityUpgradeablePropertiesContainer {
    ENGINE_RECORD(AbilityUpgradeablePropertiesContainer);

    std::vector<std::shared_ptr<AbilityUpgradeableProperty>> upgradeableProperties;
};

}
