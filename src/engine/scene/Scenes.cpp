#include "engine/scene/Scenes.h"

#include "engine/content/TreeLoader.h"
#include "engine/graphics/Camera.h"
#include "engine/loop/Global.h"
#include "engine/loop/Log.h"
#include "engine/object/Teardown.h"
#include "engine/scene/SceneGraph.h"
#include "engine/storage/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ErrorScreen.h"

#include <filesystem>

namespace Engine {

namespace {

SceneInfo InfoOf(std::string_view nameOrPath) {
    const auto& listed = Project::Current().scenes;
    std::string name = Catalogue::Current().FindScene(nameOrPath)->Stem();
    const auto found = std::ranges::find(listed, name);
    return {std::move(name), found == listed.end() ? -1 : static_cast<int>(found - listed.begin())};
}

template <class T>
bool AnyHolds(std::span<const Ref<SceneObject>> roots) {
    return std::ranges::any_of(
        roots, [](const Ref<SceneObject>& root) { return bool(root->GetComponentInChildren<T>(Inactive::Include)); });
}

/// The scene's roots that were not there before it was filled: its own, and those that they made in code as they
/// were created.
std::vector<Ref<SceneObject>> OwnRoots(const Scene& scene, std::span<const Ref<SceneObject>> before) {
    std::vector<Ref<SceneObject>> own;
    std::ranges::copy_if(scene.roots, std::back_inserter(own),
                         [&](const Ref<SceneObject>& root) { return std::ranges::find(before, root) == before.end(); });
    return own;
}

/// Whether anything of a scene can reach the window: through a camera or a canvas of its own, or a camera kept from
/// before (the canvases kept from before are the game's services, which show nothing by themselves).
bool CanShowItself(std::span<const Ref<SceneObject>> roots) {
    return Scenes::HaveCameraOrCanvas(roots) || AnyHolds<Camera>(SceneGraph::Current().Kept().roots);
}

std::string NameOfBuildIndex(int buildIndex) {
    const auto& listed = Project::Current().scenes;
    return buildIndex >= 0 && buildIndex < std::ssize(listed) ? listed[buildIndex]
                                                              : fmt::format("build index {}", buildIndex);
}

}

SceneGraph& SceneGraph::Current() {
    return Global<SceneGraph>();
}

SceneGraph::SceneGraph() {
    loaded.push_back(std::make_unique<Scene>());
}

void SceneGraph::PrepareFirst(std::string_view name) {
    if (name.empty() && Scenes::BuildCount() == 0)
        return;
    const std::string wanted = name.empty() ? NameOfBuildIndex(0) : std::string(name);
    if (!Catalogue::Current().FindScene(wanted))
        throw ContentError(
            fmt::format("There is no scene '{}'. The scenes are: {}", wanted, fmt::join(Scenes::AllNames(), ", ")));
    Active().info = InfoOf(wanted);
}

void SceneGraph::LoadFirst() {
    // Content given only as text, as tests give it, may do without scenes.
    const std::string& folder = Catalogue::Current().Folder();
    if (Active().info.name.empty() && !folder.empty())
        throw ContentError(fmt::format("'{}' lists no scenes, so the game has nothing to show",
                                       (std::filesystem::path(folder) / "project.yaml").string()));
    Populate(Active(), LoadMode::Single);
}

std::shared_ptr<SceneLoad> SceneGraph::Request(std::string_view name, std::optional<LoadMode> mode) {
    auto load = std::make_shared<SceneLoad>();
    if (Catalogue::Current().FindScene(name)) {
        requests.push_back({std::string(name), mode, load});
    } else {
        // The game waits for a scene that never comes: the player is told, not left on a screen that never changes.
        const std::string problem = fmt::format("There is no scene '{}'", name);
        Log::Error(problem);
        ErrorScreen::Show(problem);
        load->progress = 1;
    }
    return load;
}

void SceneGraph::RunRequests() {
    for (PendingRequest& request : std::exchange(requests, {})) {
        if (!request.load->allowsActivation) {
            request.load->progress = 0.9f;
            requests.push_back(std::move(request));
            continue;
        }
        request.mode ? Load(request.name, *request.mode) : Unload(request.name);
        request.load->progress = 1;
    }
}

Scene* SceneGraph::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(loaded, [&](const auto& scene) { return scene->info.name == name; });
    return found == loaded.end() ? nullptr : found->get();
}

void SceneGraph::Load(const std::string& name, LoadMode mode) {
    // What the player did in the scene that goes, and what the new one begins with, is not left to wait on the disk.
    Store::SaveNow();
    std::vector<std::unique_ptr<Scene>> replaced;
    if (mode == LoadMode::Single) {
        Empty(loaded);
        replaced = std::exchange(loaded, {});
        EndScenesStretch();
    }
    Scene& scene = *loaded.emplace_back(std::make_unique<Scene>(Scene{InfoOf(name)}));
    for (const auto& old : replaced)
        onUnloaded.Raise(old->info);
    Populate(scene, mode);
}

void SceneGraph::Unload(const std::string& name) {
    const auto found = std::ranges::find(loaded, Find(name), &std::unique_ptr<Scene>::get);
    if (found == loaded.end() || loaded.size() == 1)
        return Log::Error(fmt::format("The scene '{}' cannot be unloaded: it is not loaded, or is the last one", name));

    Store::SaveNow();
    Empty({&*found, 1});
    if (found == loaded.begin())
        EndScenesStretch();
    const std::unique_ptr<Scene> scene = std::move(*found);
    loaded.erase(found);
    onUnloaded.Raise(scene->info);
}

void SceneGraph::EndScenesStretch() {
    // A stretch of the save is played in the active scene, and counts only if it is played through there: a relaunch
    // plays it again from its start. So an unload of that scene keeps what it gave, and nothing that the next scene
    // saves is ever put back. A quit destroys everything without unloading it, and leaves the stretch open for the
    // next launch to put back.
    Store::EndStretch();
}

void SceneGraph::Populate(Scene& scene, LoadMode mode) {
    if (Catalogue::File* file = Catalogue::Current().FindScene(scene.info.name)) {
        SceneObject& top = TreeLoader::Load(*file);
        // The objects that the start-up hooks made in the first scene are the game's services, not the scene's.
        const std::vector<Ref<SceneObject>> before = scene.roots;
        const std::vector<Ref<SceneObject>> roots = std::exchange(top.children, {});
        for (const auto& root : roots)
            root->Link(&scene, nullptr);
        Teardown::Discard(top);
        for (const auto& root : roots)
            root->Assemble();
        for (const auto& root : roots)
            root->Reconcile();
        // Content read from a folder is the game's own, and a scene of it that holds nothing, or nothing to show
        // itself with, would leave a black window with no word of why. Content given only as text, as tests give it,
        // may have such scenes. A camera or canvas that its objects make in code counts once they have made it as
        // they were created; one made only as they start comes too late for this.
        if (mode == LoadMode::Single && !Catalogue::Current().Folder().empty() &&
            !CanShowItself(OwnRoots(scene, before))) {
            const std::string problem =
                roots.empty()
                    ? fmt::format("The scene '{}' is empty, so the game has nothing to show", scene.info.name)
                    : fmt::format("The scene '{}' has no camera and no canvas, so the game has nothing to show",
                                  scene.info.name);
            Log::Error(problem);
            ErrorScreen::Show(problem);
        }
    }
    onLoaded.Raise(scene.info, mode);
}

void SceneGraph::Place(SceneObject& root) {
    root.Link(&Current().Active(), nullptr);
    root.Assemble();
    root.Reconcile();
}

void SceneGraph::Empty(std::span<const std::unique_ptr<Scene>> scenes) {
    // Objects may make new ones as they go.
    while (std::ranges::any_of(scenes, [](const auto& scene) { return !scene->roots.empty(); })) {
        for (const auto& scene : scenes)
            for (const auto& root : scene->roots)
                Destroy(root);
        Teardown::Flush();
    }
}

void SceneGraph::DestroyEverything() {
    for (auto roots = Scenes::Roots(); !roots.empty(); roots = Scenes::Roots()) {
        for (const auto& root : roots)
            Destroy(root);
        Teardown::Flush();
    }
}

void Scenes::Load(std::string_view name, LoadMode mode) {
    LoadAsync(name, mode);
}

void Scenes::Load(int buildIndex, LoadMode mode) {
    LoadAsync(buildIndex, mode);
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string_view name, LoadMode mode) {
    return SceneGraph::Current().Request(name, mode);
}

std::shared_ptr<SceneLoad> Scenes::LoadAsync(int buildIndex, LoadMode mode) {
    return LoadAsync(NameOfBuildIndex(buildIndex), mode);
}

std::shared_ptr<SceneLoad> Scenes::UnloadAsync(std::string_view name) {
    return SceneGraph::Current().Request(name, std::nullopt);
}

const SceneInfo& Scenes::Active() {
    return SceneGraph::Current().Active().info;
}

bool Scenes::IsLoaded(std::string_view name) {
    return SceneGraph::Current().Find(name) != nullptr;
}

int Scenes::BuildCount() {
    return static_cast<int>(Project::Current().scenes.size());
}

std::vector<std::string> Scenes::AllNames() {
    return Catalogue::Current().SceneNames();
}

bool Scenes::Exists(std::string_view name) {
    return Catalogue::Current().FindScene(name) != nullptr;
}

bool Scenes::HaveCameraOrCanvas(std::span<const Ref<SceneObject>> objects) {
    return AnyHolds<Camera>(objects) || AnyHolds<Canvas>(objects);
}

std::optional<std::string> NamesAScene::operator()(const std::string& name) const {
    if (Scenes::Exists(name))
        return std::nullopt;
    return fmt::format("there is no scene '{}'. The scenes are: {}", name, fmt::join(Scenes::AllNames(), ", "));
}

std::optional<std::string> NamesAListedScene::operator()(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < Scenes::BuildCount())
        return std::nullopt;
    return fmt::format("project.yaml lists no scene at {}: it lists {}", buildIndex, Scenes::BuildCount());
}

Event<const SceneInfo&, LoadMode>& Scenes::OnLoaded() {
    return SceneGraph::Current().onLoaded;
}

Event<const SceneInfo&>& Scenes::OnUnloaded() {
    return SceneGraph::Current().onUnloaded;
}

Event<SceneObject&>& Scenes::OnTreeAssembled() {
    return SceneGraph::Current().onTreeAssembled;
}

std::vector<Ref<SceneObject>> Scenes::Roots() {
    const SceneGraph& graph = SceneGraph::Current();
    std::vector<Ref<SceneObject>> roots;
    for (const auto& scene : graph.loaded)
        roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
    roots.insert(roots.end(), graph.kept.roots.begin(), graph.kept.roots.end());
    return roots;
}

Ref<SceneObject> Scenes::FindObject(std::string_view path, Inactive inactive) {
    const std::string_view first = path.substr(0, path.find('/'));
    // Breadth first, over the references where they lie: nothing changes the tree during the walk, and copying each
    // reference into the queue cost most of the time of a search that finds nothing in a large scene. Nothing below an
    // inactive object is active in the hierarchy, so unless inactive ones are asked for, the walk passes it by: the
    // pools of a level are large and mostly inactive.
    const std::vector<Ref<SceneObject>> roots = Roots();
    std::vector<const Ref<SceneObject>*> queue;
    queue.reserve(roots.size());
    for (const Ref<SceneObject>& root : roots)
        queue.push_back(&root);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const SceneObject& object = **queue[i];
        if (inactive == Inactive::Skip && !object.IsActiveSelf())
            continue;
        if (object.Name() == first) {
            const auto found = first == path ? *queue[i] : object.FindChild(path.substr(first.size() + 1));
            if (found && (inactive == Inactive::Include || found->IsActiveInHierarchy()))
                return found;
        }
        for (const Ref<SceneObject>& child : object.Children())
            queue.push_back(&child);
    }
    return nullptr;
}

}
