#pragma once

#include "engine/content/Project.h"
#include "engine/math/Vectors.h"
#include "engine/object/Object.h"

namespace Engine {

class Component;
struct Scene;

/// What stays as it is when an object gets another parent.
enum class Keep { LocalPlacement, WorldPlacement };
/// Whether a search looks at inactive objects too.
enum class Inactive { Skip, Include };

enum class ObjectChange : std::uint8_t {
    /// Its local position, rotation or scale was written.
    LocalPlacement = 1,
    /// It or an ancestor moved. Told once, and again only after its world placement has been read.
    WorldPlacement = 2,
    Layer = 4,
    /// It or an ancestor has another parent.
    Ancestry = 8,
    /// A child came, went, moved in the order, or was switched on or off.
    Children = 16,
};

/// A node of a scene or of a template: a name, a placement, a layer, components and ordered children.
/// Include "engine/scene/Component.h" to look components up.
class SceneObject final : public Object {
    ENGINE_TYPE(SceneObject, Object);

public:
    /// A new, active, empty object under `parent`, or at the top of the active scene.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = nullptr);

    /// Templates stand outside every scene and get no callbacks.
    bool IsTemplate() const { return !scene; }
    /// Lets a root and its subtree outlive scene loads.
    void KeepAcrossScenes();

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return layer.index; }
    void SetLayer(int newLayer);

    // Hierarchy

    const Ref<SceneObject>& Parent() const { return parent; }
    Ref<SceneObject> Root();
    /// Makes it the last child of `newParent`, or a root.
    void SetParent(Ref<SceneObject> newParent, Keep keep = Keep::WorldPlacement);
    /// Copy this before walking it with code that may reparent or create objects.
    std::span<const Ref<SceneObject>> Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// None when there is no such child.
    Ref<SceneObject> Child(int index) const;
    /// The child at a path of names ("Body/Chest"), or none.
    Ref<SceneObject> FindChild(std::string_view path) const;
    /// The nearest object below it with that name, or at the end of that path of names; or none.
    Ref<SceneObject> FindDescendant(std::string_view path) const;
    /// True also for the object itself.
    bool IsWithin(const SceneObject& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    // Placement

    const Vec3& LocalPosition() const { return localPosition; }
    const Quat& LocalRotation() const { return localRotation; }
    const Vec3& LocalScale() const { return localScale; }
    Vec3 LocalEulerAngles() const;
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees);

    Vec3 Position() const { return World().matrix[3]; }
    Quat Rotation() const { return World().rotation; }
    /// The product of the scales up the hierarchy; exact unless a turned child has an unevenly scaled parent.
    Vec3 WorldScale() const { return World().scale; }
    Vec3 EulerAngles() const;
    const Mat4& WorldMatrix() const { return World().matrix; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees);
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    void SetForward(Vec3 direction);
    void LookAt(Vec3 point) { SetForward(point - Position()); }

    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;
    Vec3 TransformDirection(Vec3 localDirection) const { return Rotation() * localDirection; }
    Vec3 InverseTransformDirection(Vec3 worldDirection) const { return glm::conjugate(Rotation()) * worldDirection; }

    // Components. `T` is a class, a base class or an interface. Searches go in authored order, parents first.

    std::span<const Ref<Component>> Components() const { return components; }

    /// Runs the new component's callbacks inside the call.
    Ref<Component> AddComponent(const Type& type);
    template <class T>
    Ref<T> AddComponent() {
        return Cast<T>(AddComponent(TypeOf<T>()).Get());
    }
    /// The same, with `configure(T&)` run before any callback.
    template <class T, class Configure>
    Ref<T> AddComponent(Configure configure) {
        const Ref<T> component = Cast<T>(Attach(TypeOf<T>()));
        configure(*component);
        Wake(*component);
        return component;
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        AppendComponents(found);
        return found;
    }
    template <class T>
    void AppendComponents(std::vector<Ref<T>>& found) const;

    /// On this object or the nearest ancestor that has one, active or not.
    template <class T>
    Ref<T> GetComponentInParents() const {
        const Ref<T> own = GetComponent<T>();
        return own || !parent ? own : parent->GetComponentInParents<T>();
    }

    /// On this object, active or not, or below it.
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        Ref<T> found = GetComponent<T>();
        for (std::size_t i = 0; !found && i < children.size(); ++i)
            if (inactive == Inactive::Include || children[i]->activeSelf)
                found = children[i]->GetComponentInChildren<T>(inactive);
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        AppendComponentsInChildren(found, inactive);
        return found;
    }
    template <class T>
    void AppendComponentsInChildren(std::vector<Ref<T>>& found, Inactive inactive) const {
        AppendComponents(found);
        for (const Ref<SceneObject>& child : children)
            if (inactive == Inactive::Include || child->activeSelf)
                child->AppendComponentsInChildren(found, inactive);
    }

private:
    friend class Component;
    friend class SceneGraph;
    friend class TreeCloner;
    friend class TreeLoader;

    struct WorldPlacement {
        Mat4 matrix;
        Quat rotation;
        Vec3 scale{1};
    };

    SceneObject() = default;

    /// A new object that is in no scene yet, like a template, so that it can be put together in peace.
    static SceneObject& Make(std::string name, SceneObject* parent);
    /// Adds a component without any callback.
    Component* Attach(const Type& type);
    void Wake(Component& component);
    /// Runs `OnAssembled` down the tree.
    void Assemble();
    /// Runs the life-cycle callbacks that are due down the tree.
    void Reconcile();
    template <class Call>
    void ForEachComponentInTree(Inactive inactive, Call call);
    void CollectComponents(std::vector<Component*>& collected, Inactive inactive) const;

    /// Places it in `target` under `newParent`, without the life-cycle callbacks.
    void Link(Scene* target, SceneObject* newParent);
    void Unlink();
    std::vector<Ref<SceneObject>>* Siblings() const;
    void Inherit(Scene* target);
    void RefreshActivity();
    void Notify(ObjectChange change) const;

    const WorldPlacement& World() const {
        if (worldIsStale)
            UpdateWorld();
        return world;
    }
    void UpdateWorld() const;
    void OnLocalPlacementWritten();
    void MarkWorldStale();

    const std::string& StoredName() const override { return name; }
    void TearDown(TeardownStage stage) override;

    bool activeSelf = true;
    bool activeInHierarchy = false;
    mutable bool worldIsStale = true;
    std::uint8_t watchedChanges = 0;
    Engine::Layer layer;
    Ref<SceneObject> parent;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1};
    mutable WorldPlacement world;
    std::vector<Ref<SceneObject>> children;
    std::vector<Ref<Component>> components;
    Scene* scene = nullptr;
    std::string name;
};

/// A deep copy of a template or a live object, named after it plus "(Clone)". It keeps its local placement, under
/// `parent` or at the top of the active scene. When it is active, its callbacks run inside the call.
Ref<SceneObject> Clone(const Ref<SceneObject>& original, const Ref<SceneObject>& parent = nullptr);
/// The same, at a place in the world.
Ref<SceneObject> Clone(const Ref<SceneObject>& original, Vec3 position, Quat rotation,
                       const Ref<SceneObject>& parent = nullptr);

}
