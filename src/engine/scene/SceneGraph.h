#pragma once

#include "engine/scene/Scenes.h"

namespace Engine {

struct Scene {
    SceneInfo info;
    std::vector<Ref<SceneObject>> roots;
};

/// The loaded scenes and the requests to change them: the inside of `Scenes`.
class SceneGraph {
public:
    static SceneGraph& Current();

    SceneGraph();

    /// Names the first scene, so that the objects which start-up hooks make already belong to it.
    /// Throws `ContentError` when there is no such scene.
    void PrepareFirst(std::string_view name);
    /// Throws `ContentError` when a content folder names no first scene, which would leave the window empty.
    void LoadFirst();

    /// Without a mode, an unload.
    std::shared_ptr<SceneLoad> Request(std::string_view name, std::optional<LoadMode> mode);
    void RunRequests();
    void DestroyEverything();

    Scene& Active() { return *loaded.front(); }
    Scene& Kept() { return kept; }

    /// Builds the objects of a loose tree into the active scene, and wakes them.
    static void Place(SceneObject& root);

private:
    friend class Scenes;

    struct PendingRequest {
        std::string name;
        std::optional<LoadMode> mode;
        std::shared_ptr<SceneLoad> load;
    };

    Scene* Find(std::string_view name) const;
    void Load(const std::string& name, LoadMode mode);
    void Unload(const std::string& name);
    /// As the active scene goes, other than by a quit.
    static void EndScenesStretch();
    void Populate(Scene& scene, LoadMode mode);
    static void Empty(std::span<const std::unique_ptr<Scene>> scenes);

    std::vector<std::unique_ptr<Scene>> loaded; // The active one first.
    Scene kept;
    std::vector<PendingRequest> requests;
    Event<const SceneInfo&, LoadMode> onLoaded;
    Event<const SceneInfo&> onUnloaded;
    Event<SceneObject&> onTreeAssembled;
};

}
