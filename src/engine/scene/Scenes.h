#pragma once

#include "engine/object/Event.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class LoadMode { Single, Additive };

struct SceneInfo {
    std::string name;
    /// Its place in the project's list of scenes; -1 when it is not listed.
    int buildIndex = -1;
};

/// A requested load that can be watched, and held back.
class SceneLoad {
public:
    /// Exactly 0.9 while it is ready and held back, 1 when done.
    float Progress() const { return progress; }
    bool IsDone() const { return progress >= 1; }
    bool AllowsActivation() const { return allowsActivation; }
    void AllowActivation(bool allowed) { allowsActivation = allowed; }

private:
    friend class SceneGraph;

    float progress = 0;
    bool allowsActivation = true;
};

/// The rule of a field that names a scene to load, for `FieldOptions::Check`:
/// `ENGINE_FIELD(next).Check(NamesAScene{})`.
struct NamesAScene {
    std::optional<std::string> operator()(const std::string& name) const;
};

/// The same for a field that gives a scene by its build index, its place in the project's list of scenes.
struct NamesAListedScene {
    std::optional<std::string> operator()(int buildIndex) const;
};

/// Loads, unloads and searches scenes. A load only requests; the switch comes before the next frame.
/// Asking for a scene that does not exist logs an error, shows it on the `ErrorScreen`, and changes nothing else.
class Scenes {
public:
    static void Load(std::string_view name, LoadMode mode = LoadMode::Single);
    static void Load(int buildIndex, LoadMode mode = LoadMode::Single);
    /// Never none: the load of a missing scene is done at once.
    static std::shared_ptr<SceneLoad> LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    static std::shared_ptr<SceneLoad> LoadAsync(int buildIndex, LoadMode mode = LoadMode::Single);
    /// The last loaded scene cannot be unloaded.
    static std::shared_ptr<SceneLoad> UnloadAsync(std::string_view name);

    /// The scene of the last single load, which new objects go into.
    static const SceneInfo& Active();
    static bool IsLoaded(std::string_view name);
    /// The number of scenes that have a build index.
    static int BuildCount();
    /// The name of every scene in the content, sorted.
    static std::vector<std::string> AllNames();
    /// Whether the content has a scene of that name or path, listed in the project or not.
    static bool Exists(std::string_view name);
    /// Whether objects hold anything to show themselves with, a camera or a canvas, active or not: a scene of objects
    /// without one leaves the window black.
    static bool HaveCameraOrCanvas(std::span<const Ref<SceneObject>> objects);

    /// After the new objects were created and enabled, before they start.
    static Event<const SceneInfo&, LoadMode>& OnLoaded();
    /// After the old objects were destroyed.
    static Event<const SceneInfo&>& OnUnloaded();
    /// A scene's root, a clone or an object with a new component has been assembled, and is about to be created.
    static Event<SceneObject&>& OnTreeAssembled();

    /// The top objects of all loaded scenes in order, then those that are kept across scenes.
    static std::vector<Ref<SceneObject>> Roots();

    /// The first component of that class or interface in any loaded scene.
    template <class T>
    static Ref<T> Find(Inactive inactive = Inactive::Skip) {
        for (const Ref<SceneObject>& root : Roots())
            if (inactive == Inactive::Include || root->IsActiveSelf())
                if (Ref<T> found = root->GetComponentInChildren<T>(inactive))
                    return found;
        return nullptr;
    }

    template <class T>
    static std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
        std::vector<Ref<T>> found;
        for (const Ref<SceneObject>& root : Roots())
            if (inactive == Inactive::Include || root->IsActiveSelf())
                root->AppendComponentsInChildren(found, inactive);
        return found;
    }

    /// The first object of that name, or at the end of that path of names ("Shop/Reroll"), at any depth.
    static Ref<SceneObject> FindObject(std::string_view path, Inactive inactive = Inactive::Skip);
};

}
