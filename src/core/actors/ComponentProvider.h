#pragma once

#include "core/Core.h"

namespace Engine {
struct SceneInfo;
}

namespace PavroKit {

/// A registry of components by type and scene object, so that a hit on a collider leads to its actor or its health
/// without a search. Every scene unload empties it.
class ComponentProvider {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    /// Under the component's own class.
    static void RegisterComponent(const Ref<Component>& component);
    /// Under `T`, which may be a base class or an interface.
    template <class T>
    static void RegisterComponent(const Ref<Component>& component) {
        RegisterComponent(component, typeid(T));
    }
    static void RegisterComponent(const Ref<Component>& component, const std::type_info& type);

    /// False when there was no such entry.
    static bool UnregisterComponent(const Ref<Component>& component);
    static bool UnregisterComponent(const Ref<Component>& component, const std::type_info& type);

    /// The `T` that is registered for the object. A miss warns, searches the object and registers what it finds.
    template <class T>
    static Ref<T> GetComponent(const Ref<SceneObject>& sceneObject) {
        const auto matches = [](Component* component) { return Engine::Cast<T>(component) != nullptr; };
        return Engine::Cast<T>(Find(sceneObject, typeid(T), matches));
    }

private:
    static Component* Find(const Ref<SceneObject>& sceneObject, const std::type_info& type,
                           bool (*matches)(Component*));
    static void OnSceneUnloaded(const Engine::SceneInfo& scene);
};

/// Registers its `components` with the `ComponentProvider` until the scene unloads.
class ComponentsRegisterer final : public Component {
    ENGINE_TYPE(ComponentsRegisterer, Component);

protected:
    void OnCreated() override;

private:
    std::vector<Ref<Component>> components;
};

}
