/*
 * Keeps one global table that leads from a type and a scene object to a component. Registering
 * fills an entry, unregistering empties it, and a lookup that finds no filled entry searches the
 * object's own components and registers the match. Scene unloads clear the whole table, so
 * components that outlive a scene have to be registered or found again.
 */
#include "core/actors/ComponentProvider.h"

#include "core/logging/PavroDebugger.h"
#include "engine/scene/Scenes.h"

namespace PavroKit {

namespace {

constexpr std::string_view logTag = "Component Provider";

// Unregistering empties an entry and leaves it in place, so that a pooled enemy's next spawn allocates nothing.
using ComponentsByObject = std::unordered_map<Ref<SceneObject>, Ref<Component>>;

// The outer key is the address of the type's type_info, the inner one the scene object.
struct State {
    std::unordered_map<const std::type_info*, ComponentsByObject> typeDictionary;
};

// Treats an emptied entry like a missing one, so callers get either null or a pointer to a filled
// entry. It never adds entries.
Ref<Component>* FindEntry(const Ref<SceneObject>& sceneObject, const std::type_info& type) {
    auto& typeDictionary = Engine::Global<State>().typeDictionary;
    const auto components = typeDictionary.find(&type);
    if (components == typeDictionary.end())
        return nullptr;

    const auto entry = components->second.find(sceneObject);
    return entry != components->second.end() && entry->second ? &entry->second : nullptr;
}

// Gives the runtime class, not the declared one. Applying typeid to a dereferenced null would
// throw, so null yields Component and the caller's own null check reports it.
const std::type_info& ClassOf(const Ref<Component>& component) {
    const Component* target = component.Get();
    return target ? typeid(*target) : typeid(Component);
}

}

void ComponentProvider::Initialize() {
    Engine::Scenes::OnUnloaded().Add(&OnSceneUnloaded);
}

void ComponentProvider::OnSceneUnloaded(const Engine::SceneInfo&) {
    Engine::Global<State>().typeDictionary.clear();
}

void ComponentProvider::RegisterComponent(const Ref<Component>& component) {
    RegisterComponent(component, ClassOf(component));
}

void ComponentProvider::RegisterComponent(const Ref<Component>& component, const std::type_info& type) {
    if (!component) {
        PavroDebugger::Log(logTag, "The component you want to register is null.", LogType::Error);
        return;
    }

    // The indexing creates the entry if needed or reuses an emptied one. A filled entry is never
    // overwritten, and registering the same component twice is logged too.
    Ref<Component>& entry = Engine::Global<State>().typeDictionary[&type][component->Owner()];
    if (entry)
        PavroDebugger::Log(logTag,
                           fmt::format("Couldn't register the component {} ({}) because it was registered before.",
                                       component->Name(), component->GetType().Name()),
                           LogType::Error, component.Get());
    else
        entry = component;
}

bool ComponentProvider::UnregisterComponent(const Ref<Component>& component) {
    return UnregisterComponent(component, ClassOf(component));
}

bool ComponentProvider::UnregisterComponent(const Ref<Component>& component, const std::type_info& type) {
    if (!component) {
        PavroDebugger::Log(logTag, "The component you want to unregister is null.", LogType::Error);
        return false;
    }

    Ref<Component>* entry = FindEntry(component->Owner(), type);
    if (entry)
        *entry = nullptr;
    return entry != nullptr;
}

Component* ComponentProvider::Find(const Ref<SceneObject>& sceneObject, const std::type_info& type,
                                   bool (*matches)(Component*)) {
    if (!sceneObject)
        return nullptr;
    // Only an entry under exactly this type counts; a component registered under a derived class
    // is found by the search below.
    if (const Ref<Component>* entry = FindEntry(sceneObject, type))
        return entry->Get();

    if (PavroDebugger::Writes(LogType::Warning))
        PavroDebugger::Log(
            logTag,
            fmt::format("There's no {} cached in {}. Getting component in a normal way and will then cache it.",
                        Engine::NameOf(type), sceneObject->Name()),
            LogType::Warning, sceneObject.Get());

    for (const Ref<Component>& component : sceneObject->Components()) {
        if (matches(component.Get()) && !component->IsBeingDestroyed()) {
            // Filed under the requested type, which may be a base class, so the next request for
            // that type hits. When nothing matches, nothing is stored and the next request
            // searches again.
            RegisterComponent(component, type);
            return component.Get();
        }
    }
    return nullptr;
}

ENGINE_DESCRIBE(ComponentsRegisterer) {
    ENGINE_FIELD(components);
}

void ComponentsRegisterer::OnCreated() {
    for (const Ref<Component>& component : components)
        ComponentProvider::RegisterComponent(component);
}

}
