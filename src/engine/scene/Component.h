#pragma once

#include "engine/object/Callback.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// One piece of behaviour on a scene object. It pays only for the frame callbacks that it overrides.
class Component : public Object {
    ENGINE_TYPE(Component, Object);

public:
    /// The scene object that holds it, and with that its place in the world.
    const Ref<SceneObject>& Owner() const { return owningObject; }

    /// Its own switch, whatever the state of its object.
    bool IsEnabled() const { return enabledSwitch; }
    void SetEnabled(bool enabled);
    /// True between `OnEnabled` and `OnDisabled`.
    bool IsActiveAndEnabled() const { return lifeCycle.running; }

    template <class T>
    Ref<T> GetComponent() const {
        return owningObject->GetComponent<T>();
    }

    /// Runs the routine's first step inside the call. Starts nothing while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Calls back after game seconds, even if the object has been deactivated by then, unless it was destroyed.
    void CallLater(std::string_view name, float seconds, Callback<> callback);
    void CancelCalls(std::string_view name);
    bool IsCallPending(std::string_view name) const;

protected:
    /// Once, when the object is first active. All authored fields of the scene or clone are set.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    /// Once, before its first frame callback.
    virtual void OnStarted() {}
    virtual void FrameUpdate() {}
    virtual void LateFrameUpdate() {}
    virtual void PhysicsUpdate() {}
    virtual void OnDisabled() {}
    /// Only after `OnCreated`. References still work.
    virtual void OnDestroyed() {}

    // For the engine's own components, which must be right also while they are inactive.

    /// It has its fields and its place in a scene; parents first, before any `OnCreated`, and also when inactive.
    virtual void OnAssembled() {}
    /// After `WatchOwner`, for the kinds of change asked for. Runs inside the change: take note and do little.
    virtual void OnOwnerChanged(ObjectChange) {}
    void WatchOwner(std::initializer_list<ObjectChange> changes);

private:
    friend class CallLists;
    friend class SceneObject;

    struct LifeCycle {
        bool creating : 1 = false;
        bool created : 1 = false;
        bool started : 1 = false;
        bool running : 1 = false;
    };

    /// Runs the callbacks that bring it in line with its switch and its object.
    void Reconcile();
    const std::string& StoredName() const final;
    void TearDown(TeardownStage stage) final;

    Ref<SceneObject> owningObject;
    std::vector<Detail::CoroutinePointer> hostedRoutines;
    std::array<std::int32_t, 3> callListSlots{-1, -1, -1};
    LifeCycle lifeCycle;
    bool enabledSwitch = true;
    std::uint8_t watchedChanges = 0;
};

/// Clones the component's whole object, and gives the same component of the copy.
template <std::derived_from<Component> T, class... Placement>
Ref<T> Clone(const Ref<T>& original, const Placement&... placement) {
    const auto siblings = original->Owner()->Components();
    const auto index = std::ranges::find(siblings, original.Get(), &Ref<Component>::Get) - siblings.begin();
    const auto skipped = std::count_if(siblings.begin(), siblings.begin() + index,
                                       [](const Ref<Component>& sibling) { return sibling->IsBeingDestroyed(); });
    return Cast<T>(Clone(original->Owner(), placement...)->Components()[index - skipped].Get());
}

template <class T>
Ref<T> SceneObject::GetComponent() const {
    for (const Ref<Component>& component : components)
        if (T* match = Cast<T>(component.Get()); match && !component->IsBeingDestroyed())
            return match;
    return nullptr;
}

template <class T>
void SceneObject::AppendComponents(std::vector<Ref<T>>& found) const {
    for (const Ref<Component>& component : components)
        if (T* match = Cast<T>(component.Get()); match && !component->IsBeingDestroyed())
            found.push_back(match);
}

}
