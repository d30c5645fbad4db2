#pragma once

#include "core/influences/InfluenceReceiver.h"
#include "core/modules/InternallyModularComponent.h"

namespace PavroKit {

class PavroActor;

/// The base of the modules of an actor.
class PavroActorModule : public InternalModule {
    ENGINE_TYPE(PavroActorModule, InternalModule);

public:
    void Initialize(Ref<PavroActor> owningActor);

protected:
    Ref<PavroActor> actor;
};

using PavroActorModulesContainer = ModulesContainer<PavroActorModule>;

/// The player character or an AI agent. Besides hosting modules it knows its own components by type, publishes some of
/// them to the `ComponentProvider`, and lets several controllers move its object to another layer.
class PavroActor : public InternallyModularComponent<PavroActorModule> {
    ENGINE_TYPE(PavroActor, InternallyModularComponent<PavroActorModule>);

public:
    /// The cached component of that class, else the first of a class derived from it. A miss is logged and answered by
    /// a search of the actor's object, whose result is cached.
    template <class T>
    Ref<T> GetCachedComponent() {
        return static_cast<T*>(FindComponent(Engine::TypeOf<T>()));
    }
    void CacheComponent(const Ref<Component>& component);

    /// The latest request decides the layer of the actor's own object; with none left it gets its old layer back.
    void AddLayerChanger(std::string_view layerChangerID, int layer);
    void RemoveLayerChanger(std::string_view layerChangerID);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct CacheEntry {
        const Engine::Type* type;
        Ref<Component> component;
    };

    void FetchCachedComponents();
    Component* FindComponent(const Engine::Type& type);
    Component* SearchAndCache(const Engine::Type& type);

    void RememberDefaultLayer();
    void ApplyLayer(int layer);
    void RestoreDefaultLayer();

    std::vector<Ref<Component>> cachedComponents;
    std::vector<Ref<Component>> componentProviderCachedComponents;

    std::vector<CacheEntry> cachedComponentsByType;
    bool cachedComponentsFetched = false;
    std::optional<int> defaultLayer;
    InfluenceReceiver<int> layerChangingInfluences{
        AlwaysReplace, {this, &PavroActor::ApplyLayer}, nullptr, {this, &PavroActor::RestoreDefaultLayer}};
};

}
