/*
 * Gives an actor a cache of its components by class, hands some of them to the ComponentProvider,
 * and switches the layer of its object on request. The authored lists are read once, on creation
 * or at the first cache access, whichever comes first. Layer requests go through the influence
 * receiver, which calls back into ApplyLayer and RestoreDefaultLayer.
 */
#include "core/actors/PavroActor.h"

#include "core/actors/ComponentProvider.h"
#include "core/logging/PavroDebugger.h"
#include "core/utilities/Annotations.h"

namespace PavroKit {

ENGINE_DESCRIBE(PavroActorModule) {}

// The actor is set first so that OnInitialize overrides can use it.
void PavroActorModule::Initialize(Ref<PavroActor> owningActor) {
    actor = std::move(owningActor);
    OnInitialize();
}

ENGINE_DESCRIBE(PavroActor) {
    ENGINE_FIELD(cachedComponents);
    ENGINE_FIELD(componentProviderCachedComponents);
    type.Annotate(PolymorphicListContainerAttribute{"modules", false, "Module", "Modules"}, "modules");
}

// Modules come last: by then the cache is filled and the original layer noted, so a module may
// look up components or change the layer while it initializes.
void PavroActor::OnCreated() {
    Base::OnCreated();
    FetchCachedComponents();
    RememberDefaultLayer();
    ForEachModule([this](PavroActorModule& module) { module.Initialize(this); });
}

void PavroActor::OnDestroyed() {
    Base::OnDestroyed();
    for (const Ref<Component>& component : componentProviderCachedComponents)
        ComponentProvider::UnregisterComponent(component);
}

void PavroActor::FetchCachedComponents() {
    // The flag is raised before the loops because CacheComponent calls this method again;
    // otherwise the two would call each other without end.
    if (std::exchange(cachedComponentsFetched, true))
        return;

    for (const Ref<Component>& component : cachedComponents)
        CacheComponent(component);
    for (const Ref<Component>& component : componentProviderCachedComponents)
        ComponentProvider::RegisterComponent(component);
}

// Holds one component per exact class. An emptied slot is refilled, the same component again is
// ignored, and a different one is refused with an error.
void PavroActor::CacheComponent(const Ref<Component>& component) {
    FetchCachedComponents();
    if (!component) {
        PavroDebugger::Log("Pavro Actor", "The component you want to cache is null.", LogType::Error, this);
        return;
    }

    const Engine::Type& type = component->GetType();
    const auto held = std::ranges::find(cachedComponentsByType, &type, &CacheEntry::type);
    if (held == cachedComponentsByType.end())
        cachedComponentsByType.push_back({&type, component});
    else if (!held->component)
        held->component = component;
    else if (held->component != component)
        PavroDebugger::Log("Pavro Actor", fmt::format("Another {} is cached already.", type.Name()), LogType::Error,
                           this);
}

// An exact match ends the scan at once, while a derived one is only remembered, so the exact class
// wins even when it stands later in the list. Entries without a component are passed over.
Component* PavroActor::FindComponent(const Engine::Type& type) {
    FetchCachedComponents();

    Component* firstDerived = nullptr;
    for (const CacheEntry& entry : cachedComponentsByType) {
        if (entry.type == &type && entry.component)
            return entry.component.Get();
        if (!firstDerived && entry.type->IsA(type))
            firstDerived = entry.component.Get();
    }
    return firstDerived ? firstDerived : SearchAndCache(type);
}

Component* PavroActor::SearchAndCache(const Engine::Type& type) {
    if (PavroDebugger::Writes(LogType::Info))
        PavroDebugger::Log("Pavro Actor",
                           fmt::format("Failed to get component {} from the cached components list. Will attempt a "
                                       "regular GetComponent and cache it.",
                                       type.Name()),
                           LogType::Info, this);

    for (const Ref<Component>& component : Owner()->Components()) {
        if (component->GetType().IsA(type) && !component->IsBeingDestroyed()) {
            // Cached under its own class, so a later request for a base class finds it through the
            // derived match.
            CacheComponent(component);
            return component.Get();
        }
    }
    return nullptr;
}

void PavroActor::AddLayerChanger(std::string_view layerChangerID, int layer) {
    RememberDefaultLayer();
    layerChangingInfluences.AddInfluence(layerChangerID, layer);
}

void PavroActor::RemoveLayerChanger(std::string_view layerChangerID) {
    RememberDefaultLayer();
    layerChangingInfluences.RemoveInfluence(layerChangerID);
}

// Only the first call reads the layer. It must run before any layer change, or the changed layer
// would be taken for the default, so both layer methods call it in case they are used before
// OnCreated.
void PavroActor::RememberDefaultLayer() {
    if (!defaultLayer)
        defaultLayer = Owner()->Layer();
}

void PavroActor::ApplyLayer(int layer) {
    Owner()->SetLayer(layer);
}

void PavroActor::RestoreDefaultLayer() {
    if (defaultLayer)
        ApplyLayer(*defaultLayer);
}

}
