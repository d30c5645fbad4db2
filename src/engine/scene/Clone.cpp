/*
 * Clones a scene object with its components and children in two passes. CopyShape builds the whole
 * empty tree and pairs each original with its copy; Copy then fills in the fields pair by pair.
 * Clone finally names, links and places the root, and reconciles it last. Both public functions
 * lead here and differ only in whether they give a world place.
 */
#include "engine/scene/SceneGraph.h"

namespace Engine {

/// Copies a tree of scene objects: first its shape, so that references have somewhere to lead, then the fields.
class TreeCloner {
public:
    struct WorldPlace {
        Vec3 position;
        Quat rotation;
    };

    static Ref<SceneObject> Clone(const SceneObject& original, SceneObject* parent, std::optional<WorldPlace> place) {
        SceneObject& copy = TreeCloner().Copy(original);
        copy.name += "(Clone)";
        // Without a parent the copy goes to the active scene, not to the scene of the original.
        copy.Link(parent ? parent->scene : &SceneGraph::Current().Active(), parent);
        copy.Assemble();
        if (place)
            copy.SetPositionAndRotation(place->position, place->rotation);
        copy.Reconcile();
        return &copy;
    }

private:
    SceneObject& Copy(const SceneObject& original) {
        SceneObject& root = CopyShape(original, nullptr);
        // Starts only when every pair is known, because a field may refer to an object that comes
        // later in the tree.
        for (const auto& [copy, source] : pairs)
            cloner.CopyFields(*copy, *source, copy);
        cloner.Finish();
        return root;
    }

    SceneObject& CopyShape(const SceneObject& original, SceneObject* parent) {
        SceneObject& copy = SceneObject::Make({}, parent);
        Pair(original, copy);
        copy.components.reserve(original.components.size());
        copy.children.reserve(original.children.size());
        // Components that are being destroyed get no copy and no pair, so the copy may have fewer
        // than the original.
        for (const Ref<Component>& component : original.components)
            if (!component->IsBeingDestroyed())
                Pair(*component, *copy.Attach(component->GetType()));
        for (const Ref<SceneObject>& child : original.children)
            CopyShape(*child, &copy);
        return copy;
    }

    // Recorded twice: the cloner needs the pair to redirect references, and the list gives Copy
    // its order, an object before its components and those before its children.
    void Pair(const Object& original, Object& copy) {
        cloner.Pair(original, copy);
        pairs.emplace_back(&copy, &original);
    }

    Cloner cloner;
    std::vector<std::pair<Object*, const Object*>> pairs;
};

// The original must not be null, since it is dereferenced at once; the parent may be.
Ref<SceneObject> Clone(const Ref<SceneObject>& original, const Ref<SceneObject>& parent) {
    return TreeCloner::Clone(*original, parent.Get(), std::nullopt);
}

Ref<SceneObject> Clone(const Ref<SceneObject>& original, Vec3 position, Quat rotation, const Ref<SceneObject>& parent) {
    return TreeCloner::Clone(*original, parent.Get(), TreeCloner::WorldPlace{position, rotation});
}

}
