/*
 * Describes asset modules, object initializers and upgradeable properties to the engine's type
 * system, and holds the shared steps that put objects into a blackboard. The asset modules and
 * initializers find their target by the hash of a name set in content, and write nothing if it
 * isn't there. Each container is a list of polymorphic entries, described by one helper, so all
 * three treat empty entries alike.
 */
#include "combat/abilities/AbilityProperties.h"

#include "combat/abilities/Ability.h"
#include "core/logging/PavroDebugger.h"
#include "core/utilities/Annotations.h"
#include "engine/math/Hash.h"

namespace PavroKit::CharacterControls {

namespace {

// `list` is a pointer to member given as a template argument, so the lambda in here can use it
// without a capture.
template <auto list, class Container>
void DescribeList(Engine::TypeBuilder<Container>& type, std::string_view name, std::string_view one,
                  std::string_view many) {
    type.template Field<list>(name);
    type.ShortForm(name);
    type.Annotate(PolymorphicListContainerAttribute{name, false, one, many});
    // Null entries are dropped once the list is filled: {a, null, b} becomes {a, b}.
    type.OnFilled([](Container& self) { std::erase(self.*list, nullptr); });
}

}

ENGINE_DESCRIBE(AbilityAssetModule) {}

ENGINE_DESCRIBE(ObjectAbilityAssetModule) {
    type.Menu("Object");
    ENGINE_FIELD(asset);
    ENGINE_FIELD(internalBlackboardObjectProperty);
}

void ObjectAbilityAssetModule::LoadAsset(Ability& ability) {
    const std::string& name = internalBlackboardObjectProperty;
    // The property is looked up before the asset is touched, so a wrong name causes no load, only
    // the logged error. An asset that is already loaded is reused.
    if (auto* property = ability.Blackboard().TryGetObjectProperty(Engine::StringHash(name)))
        property->value = asset.IsLoaded() ? asset.LoadedAsset() : asset.Load();
    else
        PavroDebugger::Log(
            "Object Ability Asset Module",
            fmt::format("Couldn't find an Object property with the name \"{}\" in the internal blackboard.", name),
            LogType::Error, &ability);
}

ENGINE_DESCRIBE(AbilityAssetsContainer) {
    DescribeList<&ThisType::modules>(type, "modules", "Asset", "Assets");
}

ENGINE_DESCRIBE(AbilitySystemObjectInitiailzer) {
    ENGINE_FIELD(propertyName);
}

void AbilitySystemObjectInitiailzer::Apply(GraphBlackboard& blackboard) {
    // An unknown name is skipped silently, and `GetObject` is then not called.
    if (auto* property = blackboard.TryGetSystemObjectProperty(Engine::StringHash(propertyName)))
        property->value = GetObject();
}

ENGINE_DESCRIBE(AbilitySystemObjectTilesGroupInitiailzer) {
    type.Menu("Tiles Group");
    ENGINE_FIELD(tilesGroup);
}

ENGINE_DESCRIBE(AbilitySystemObjectInitiailzersContainer) {
    DescribeList<&ThisType::initializers>(type, "initializers", "Initializer", "Initializers");
}

ENGINE_DESCRIBE(AbilityUpgradeableProperty) {
    ENGINE_FIELD(propertyName);
}

void AbilityUpgradeableProperty::Initialize(Ability& owner, const Ref<PavroActor>& ownersActor,
                                            GraphBlackboard& blackboard) {
    // Owner and actor are stored before the hook, so `OnInitialize` may use both. The owner is
    // held by plain pointer and must outlive its use here. No value is written yet; that takes a
    // call of `UpdateValue`.
    ability = &owner;
    actor = ownersActor;
    OnInitialize(blackboard);
}

ENGINE_DESCRIBE(AbilityUpgradeablePropertiesContainer) {
    DescribeList<&ThisType::upgradeableProperties>(type, "upgradeableProperties", "Property", "Properties");
}

}
