/*
 * Lists the files of the content folder and turns them into objects on demand. `Open` classifies
 * them and reads the project file; after that `Load` builds an asset, a template or an import at
 * the first request and keeps it in the file's entry, beside the parsed document and a mark for
 * failure. An unreadable folder or a missing project file throws, while faults within a single
 * file are logged and the rest goes on. `LoadEverything` visits all files, so that one run reports
 * on the whole folder.
 */
#include "engine/content/Catalogue.h"

#include "engine/content/AssetRegistry.h"
#include "engine/content/ContentNames.h"
#include "engine/content/TreeLoader.h"
#include "engine/loop/Global.h"
#include "engine/loop/Log.h"
#include "engine/object/Teardown.h"
#include "engine/scene/Scenes.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace Engine {

namespace {

constexpr std::string_view fromKey = "from";
constexpr std::string_view projectFile = "project.yaml";
constexpr int longestChainOfBases = 32;

// Scenes and other files are listed too, but a request by path doesn't yield them.
bool IsResource(const Catalogue::File& file) {
    return file.kind != Catalogue::FileKind::Scene && file.kind != Catalogue::FileKind::Other;
}

/// The node at the end of `path` ("waves[1].enemies[0].enemySlot") below `node`, or the last one on the way there.
const ContentNode& Follow(const ContentNode& node, std::string_view path) {
    // For "waves[1].enemies", the first round takes "waves", the second finds an empty step before
    // the bracket, takes entry 1 and drops "[1]" and the dot, and the third takes "enemies".
    const ContentNode* at = &node;
    while (!path.empty()) {
        const std::size_t end = path.find_first_of(".[");
        const std::string_view step = path.substr(0, end);
        const ContentNode* next = nullptr;
        if (!step.empty()) {
            next = at->IsMapping() ? at->Find(step) : nullptr;
        } else if (path.front() == '[') {
            const std::size_t index = std::strtoul(std::string(path.substr(1)).c_str(), nullptr, 10);
            next = at->IsList() && index < at->Entries().size() ? &at->Entries()[index] : nullptr;
        }
        // A field that the file leaves out has no node, so the problem is reported at the deepest
        // one present.
        if (!next)
            break;
        at = next;
        path.remove_prefix(path.front() == '[' ? path.find(']') + 1 : step.size());
        if (!path.empty() && path.front() == '.')
            path.remove_prefix(1);
    }
    return *at;
}

// Passes problems found by a type's check to the log, with the place in the file that each field
// came from. It holds references, so it must not outlive the node or the object.
class KindReport final : public Report {
public:
    KindReport(const ContentNode& node, const Described& object) : node(node), object(object) {}

    void operator()(std::string_view field, std::string_view problem) const override {
        Log::Error(fmt::format("{}: {}: {}", Follow(node, field).Place(), field, problem),
                   dynamic_cast<const Object*>(&object));
    }

private:
    const ContentNode& node;
    const Described& object;
};

}

Catalogue& Catalogue::Current() {
    return Global<Catalogue>();
}

// The path is the name without its ending: "enemies/wolf.asset.yaml" is found as "enemies/wolf".
// Files of different kinds can therefore share a path, and lookups have to tell them apart by kind
// or type.
Catalogue::File Catalogue::Classify(std::string fileName) {
    const auto as = [&](FileKind kind, std::string_view ending, const Type* importedType = nullptr) {
        return File{kind, fileName, fileName.substr(0, fileName.size() - ending.size()), importedType};
    };
    constexpr std::pair<FileKind, std::string_view> endings[] = {
        {FileKind::Asset, ".asset.yaml"}, {FileKind::Template, ".template.yaml"}, {FileKind::Scene, ".scene.yaml"}};

    for (const auto& [kind, ending] : endings)
        if (fileName.ends_with(ending))
            return as(kind, ending);
    for (const Type* type : Type::All())
        for (const std::string_view extension : type->importedExtensions)
            if (fileName.ends_with(extension))
                return as(FileKind::Imported, extension, type);
    // Keeps the ending in the path, which is how the project file and import settings are found by
    // their full names.
    return as(FileKind::Other, "");
}

void Catalogue::Open(const std::string& folder, const std::map<std::string, std::string>& extraFiles) {
    namespace fs = std::filesystem;
    contentFolder = folder;
    // Sorted by file name, so the entries reach `files` in the same order whatever order the disk
    // lists them in.
    std::map<std::string, File> byFileName;
    if (!folder.empty()) {
        try {
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                if (!entry.is_regular_file())
                    continue;
                // Has forward slashes on every platform, so one path works everywhere.
                const std::string fileName = entry.path().lexically_relative(folder).generic_string();
                (byFileName[fileName] = Classify(fileName)).diskPath = entry.path().string();
            }
        } catch (const fs::filesystem_error& error) {
            throw ContentError(
                fmt::format("The content folder '{}' cannot be read: {}", folder, error.code().message()));
        }
    }
    // An extra file replaces the whole entry of a file on disk with the same name, its disk path
    // included.
    for (const auto& [fileName, text] : extraFiles)
        (byFileName[fileName] = Classify(fileName)).text = text;

    // Without it nothing has its layer and there is no scene to start, so every other report would mislead.
    if (!folder.empty() && !byFileName.contains(std::string(projectFile)))
        throw ContentError(fmt::format("There is no '{}': a content folder needs one, to list its scenes and layers",
                                       (fs::path(folder) / projectFile).string()));
    for (auto& [fileName, file] : byFileName)
        files.emplace(file.path, file);
    ReadProject();
}

// Checks scene names against `files`, so it has to run after `Open` has filled that. Without a
// readable document the project keeps its defaults.
void Catalogue::ReadProject() {
    File* file = Find(projectFile, FileKind::Other);
    const ContentNode* document = file ? Document(*file) : nullptr;
    if (!document)
        return;

    ContentReader reader(nullptr);
    reader.Fill(TypeOf<Project>(), &project, *document);
    for (const std::string& scene : project.scenes)
        if (!FindScene(scene))
            reader.Error(*document->Find("scenes"), fmt::format("there is no scene '{}'", scene));
}

void Catalogue::DestroyTemplates() {
    for (const auto& [path, file] : files)
        if (file.kind == FileKind::Template)
            Destroy(file.loaded);
}

// Looks only at the list and loads nothing, so a file that is found here may still fail to load.
bool Catalogue::Has(std::string_view path) const {
    const auto [first, last] = files.equal_range(path);
    return std::any_of(first, last, [](const auto& entry) { return IsResource(entry.second); });
}

Catalogue::File* Catalogue::Find(std::string_view path, FileKind kind) {
    for (auto [entry, last] = files.equal_range(path); entry != last; ++entry)
        if (entry->second.kind == kind)
            return &entry->second;
    return nullptr;
}

// Accepts the full path or the stem; if several scenes fit, the first in the order of `files` is
// taken.
Catalogue::File* Catalogue::FindScene(std::string_view name) {
    for (auto& [path, file] : files)
        if (file.kind == FileKind::Scene && (path == name || file.Stem() == name))
            return &file;
    return nullptr;
}

std::vector<std::string> Catalogue::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [path, file] : files)
        if (file.kind == FileKind::Scene)
            names.push_back(file.Stem());
    // `files` is ordered by path, which for scenes in different folders isn't the order of their
    // stems.
    std::ranges::sort(names);
    return names;
}

std::string Catalogue::ReadBytes(const File& file) {
    if (file.text)
        return *file.text;
    const std::ifstream stream(file.diskPath, std::ios::binary);
    if (!stream)
        throw ContentError(file.fileName + ": the file cannot be read");
    std::ostringstream bytes;
    // An empty file sets the fail bit of `bytes`, as nothing is inserted; the result is then an
    // empty string, not an error.
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

// Parses at the first call and keeps the result in the entry, which the returned pointer points
// into. A failure is kept too, so it is logged once, and null comes back from then on.
const ContentNode* Catalogue::Document(File& file) {
    if (!file.document && !file.failed) {
        try {
            file.document = ContentNode::Parse(ReadBytes(file), file.fileName);
        } catch (const ContentError& error) {
            file.failed = true;
            Log::Error(error.what());
        }
    }
    return file.document ? &*file.document : nullptr;
}

// Tries each file that shares the path until one gives an object of the wanted type, so files of
// another type on the way are loaded as well.
Object* Catalogue::Load(std::string_view path, const Detail::Wanted& wanted, std::string_view kind) {
    for (auto [entry, last] = files.equal_range(path); entry != last; ++entry)
        if (Object* found = Detail::Select(Load(entry->second), wanted, kind))
            return found;
    return nullptr;
}

std::vector<Object*> Catalogue::LoadFolder(std::string_view folder, const Detail::Wanted& wanted) {
    // The slash keeps "enemies" from matching "enemies_old/wolf". An empty folder name matches
    // everything.
    std::string prefix(folder);
    if (!prefix.empty() && !prefix.ends_with('/'))
        prefix += '/';

    std::vector<Object*> found;
    // In sorted order all paths with the same prefix stand together, so the walk can end at the
    // first that lacks it.
    for (auto entry = files.lower_bound(prefix); entry != files.end() && entry->first.starts_with(prefix); ++entry)
        if (Object* object = Detail::Select(Load(entry->second), wanted))
            found.push_back(object);
    return found;
}

// Returns how many files are listed, whether or not they loaded. Resources stay loaded afterwards.
int Catalogue::LoadEverything() {
    // Without a first scene the window would stay empty (see `SceneGraph::LoadFirst`).
    if (File* file = Find(projectFile, FileKind::Other); file && !contentFolder.empty() && project.scenes.empty()) {
        if (const ContentNode* document = Document(*file)) {
            const ContentNode* scenes = document->IsMapping() ? document->Find("scenes") : nullptr;
            Log::Error(fmt::format("{}: scenes: lists no scene, so the game would have nothing to show",
                                   (scenes ? *scenes : *document).Place()));
        }
    }
    // The game would show nothing, and wait for ever, in a scene that it starts or goes to.
    std::set<const File*> listed;
    for (const std::string& scene : project.scenes) {
        File* file = FindScene(scene);
        // A listed scene that can't be parsed has been logged by `Document`, and is left out of
        // `listed` so that the camera check doesn't report it again.
        const ContentNode* document = file ? Document(*file) : nullptr;
        if (document && document->IsNothing())
            Log::Error(
                fmt::format("{}:1: the scene '{}', which {} lists, is empty", file->fileName, scene, projectFile));
        else if (document)
            listed.insert(file);
    }
    // Only what is read from here on is noted, so a check loads nothing before this.
    ContentNames::Collect();
    for (auto& [path, file] : files) {
        if (file.kind == FileKind::Scene) {
            SceneObject& top = TreeLoader::Load(file);
            if (listed.contains(&file) && !Scenes::HaveCameraOrCanvas(top.Children()))
                Log::Error(fmt::format("{}:1: the scene '{}', which {} lists, has neither a camera nor a canvas, so "
                                       "the game would show nothing of it",
                                       file.fileName, file.Stem(), projectFile));
            // The tree was built only to bring its errors to light; unlike a resource, it isn't
            // kept in the file's entry.
            Teardown::Discard(top);
        } else if (file.kind != FileKind::Other)
            Load(file);
        else if (path.ends_with(".yaml") && !path.ends_with(".import.yaml") && path != projectFile)
            Log::Error(path + ": a content file's name ends in .asset.yaml, .template.yaml or .scene.yaml");
    }
    ContentNames::Resolve();
    return static_cast<int>(files.size());
}

Object* Catalogue::Load(File& file) {
    // A request for a file that is still being filled finds `loaded` set and gets the unfinished
    // object, which ends a cycle. One that was loaded and since destroyed isn't made again.
    if (IsResource(file) && !file.loaded && !file.loaded.IsDestroyed() && !file.failed) {
        // Each loader publishes its object before it fills it, so that files may refer to each other in cycles.
        const AssetRegistry::Batch batch;
        if (file.kind == FileKind::Asset)
            LoadAsset(file);
        else if (file.kind == FileKind::Template)
            LoadTemplate(file);
        else
            Import(file);
        // No object means that the loader gave up; the mark keeps later requests from repeating
        // the attempt and its messages.
        file.failed = !file.loaded;
    }
    return file.loaded.Get();
}

void Catalogue::LoadAsset(File& file) {
    const ContentNode* document = Document(file);
    const Type* type = document ? AssetKind(*document) : nullptr;
    if (!type)
        return;
    const Ref<DataAsset> asset = AssetRegistry::Make(*type, file.Stem(), file.path);
    file.loaded = asset;
    FillAsset(*asset, *document);
    // Comes after the fill, so the checks see the values taken from bases together with the
    // asset's own.
    CheckKind(*asset, *document);
    AssetRegistry::NoteFilled(*asset);
}

// A node's own kind wins; without one, the kind comes from the asset named by `from`, and so on
// down the chain. The depth limit ends a chain that leads back to itself.
const Type* Catalogue::AssetKind(const ContentNode& node, int depth) {
    const ContentNode* from = node.Find(fromKey);
    File* base =
        from && node.Kind().empty() && depth < longestChainOfBases ? Find(from->Text(), FileKind::Asset) : nullptr;
    if (const ContentNode* document = base ? Document(*base) : nullptr)
        return AssetKind(*document, depth + 1);

    ContentReader reader(nullptr);
    const Type* type = reader.ReadKind(node);
    if (!type || type->IsA(TypeOf<DataAsset>()))
        return type;
    reader.Error(node, type->Name() + " is not an asset");
    return nullptr;
}

// Fills from the base first and from the node last, so the node's own values win: a base with
// speed 2 and health 10 under a node with speed 3 gives 3 and 10. Bases are read from their
// documents, not loaded, so no base object is made or changed.
void Catalogue::FillAsset(DataAsset& asset, const ContentNode& node, int depth) {
    ContentReader reader(&asset);
    if (const ContentNode* from = node.Find(fromKey)) {
        File* base = Find(from->Text(), FileKind::Asset);
        if (!base)
            reader.Error(*from, fmt::format("there is no asset '{}'", from->Text()));
        else if (depth == longestChainOfBases)
            reader.Error(*from, "the asset starts from itself");
        else if (const ContentNode* document = Document(*base))
            FillAsset(asset, *document, depth + 1);
    }
    reader.Fill(asset.GetType(), asset.DescribedInstance(), node, {&fromKey, 1});
}

// Has no path and no entry in `files`, so each call makes a new asset, named after its type.
DataAsset& Catalogue::ReadInlineAsset(const Type& type, const ContentNode& node) {
    const Ref<DataAsset> asset = AssetRegistry::Make(type, std::string(type.ShortName()));
    FillAsset(*asset, node);
    CheckKind(*asset, node);
    AssetRegistry::NoteFilled(*asset);
    return *asset;
}

// Runs the check of each type in the inheritance chain on that type's own part of the object.
void Catalogue::CheckKind(const Described& object, const ContentNode& node) {
    const KindReport report(node, object);
    object.GetType().AnyInChain(object.DescribedInstance(), [&](const Type& part, void* partInstance) {
        if (part.check)
            part.check(partInstance, report);
        // False keeps the walk going, so every type gets its turn.
        return false;
    });
}

void Catalogue::LoadTemplate(File& file) {
    if (!Document(file))
        return;
    TreeLoader loader;
    // `Build` makes the objects and `Fill` sets their fields. `loaded` is set in between, so a
    // template that refers to itself finds its own object.
    file.loaded = &loader.Build(file);
    loader.Fill();
}

void Catalogue::Import(File& file) {
    const Ref<DataAsset> asset = AssetRegistry::Make(*file.importedType, file.Stem(), file.path);
    file.loaded = asset;
    // The settings are named after the path without the extension: "hit.wav" goes with
    // "hit.import.yaml". They are filled in before the importer runs, so it finds them set;
    // without such a file the defaults stay.
    File* settings = Find(file.path + ".import.yaml", FileKind::Other);
    if (const ContentNode* document = settings ? Document(*settings) : nullptr)
        FillAsset(*asset, *document);

    try {
        const std::string bytes = ReadBytes(file);
        file.importedType->importer(asset->DescribedInstance(), std::as_bytes(std::span(bytes)));
        AssetRegistry::NoteFilled(*asset);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("{}: {}", file.fileName, error.what()));
        // Takes back an asset whose bytes couldn't be read or decoded. It hasn't reached
        // `NoteFilled`, so it was never handed over to be enabled.
        Teardown::Discard(*asset);
    }
}

}
