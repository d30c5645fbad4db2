#pragma once

#include "engine/content/DataAsset.h"
#include "engine/content/Project.h"

namespace Engine {

/// Every content file of this launch, listed once at its start, and what has been loaded from each. Paths are only
/// ever looked up here, never joined onto a place on the disk.
class Catalogue {
public:
    enum class FileKind { Asset, Template, Scene, Imported, Other };

    struct File {
        FileKind kind;
        /// "enemies/Grunt.template.yaml" and "enemies/Grunt".
        std::string fileName;
        std::string path;
        const Type* importedType = nullptr;
        std::string diskPath;
        std::optional<std::string> text;

        std::optional<ContentNode> document;
        bool failed = false;
        Ref<Object> loaded;

        /// "Grunt".
        std::string Stem() const { return path.substr(path.rfind('/') + 1); }
    };

    static Catalogue& Current();

    /// Throws `ContentError` when the folder, or the "project.yaml" at its top, is missing.
    void Open(const std::string& folder, const std::map<std::string, std::string>& extraFiles);
    void DestroyTemplates();

    /// Where the content lies on the disk; empty without a folder.
    const std::string& Folder() const { return contentFolder; }
    const Project& GetProject() const { return project; }

    bool Has(std::string_view path) const;
    Object* Load(std::string_view path, const Detail::Wanted& wanted, std::string_view kind = {});
    std::vector<Object*> LoadFolder(std::string_view folder, const Detail::Wanted& wanted);
    /// Also reports a scene that the project lists and whose file is empty.
    int LoadEverything();

    File* Find(std::string_view path, FileKind kind);
    /// By its name alone, or by its path.
    File* FindScene(std::string_view name);
    std::vector<std::string> SceneNames() const;
    /// The parsed file; none, after one error, when it is malformed.
    const ContentNode* Document(File& file);

    DataAsset& ReadInlineAsset(const Type& type, const ContentNode& node);

    /// Asks the rules that tie the fields of an asset or a component together, as `node` wrote them; see
    /// `TypeBuilder::Check`.
    static void CheckKind(const Described& object, const ContentNode& node);

private:
    static File Classify(std::string fileName);
    static std::string ReadBytes(const File& file);

    void ReadProject();
    Object* Load(File& file);
    void LoadAsset(File& file);
    void LoadTemplate(File& file);
    void Import(File& file);
    const Type* AssetKind(const ContentNode& node, int depth = 0);
    void FillAsset(DataAsset& asset, const ContentNode& node, int depth = 0);

    /// By path; an image and a template may share one.
    std::multimap<std::string, File, std::less<>> files;
    std::string contentFolder;
    Project project;
};

}
