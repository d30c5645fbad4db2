/*
 * Lists and counts the folders and files of a directory, given either as a full path or relative
 * to the content folder. The counting functions build the same lists and take their size, so both
 * follow the same path and filter rules.
 */
#include "core/device/FileManagement.h"

#include "engine/content/Catalogue.h"
#include "engine/device/Device.h"

namespace PavroKit {

namespace {

std::string FolderAt(std::string_view path, bool pathIsRelative) {
    if (!pathIsRelative)
        return std::string(path);

    const std::string& contentFolder = Engine::Catalogue::Current().Folder();
    // Without a content folder the result is empty, because joining would give "/path", a place at
    // the root of the file system.
    return contentFolder.empty() ? "" : fmt::format("{}/{}", contentFolder, path);
}

}

std::vector<std::string> FileManagement::GetFolderNamesInDirectory(std::string_view path, bool pathIsRelative) {
    return Engine::Device::FoldersIn(FolderAt(path, pathIsRelative));
}

std::vector<std::string> FileManagement::GetFileNamesInDirectory(std::string_view path, bool pathIsRelative,
                                                                 bool includeMetaFiles) {
    std::vector<std::string> names = Engine::Device::FilesIn(FolderAt(path, pathIsRelative));
    // With three files and a .meta beside each, the list has three names, or six when they are
    // included.
    if (!includeMetaFiles)
        std::erase_if(names, [](const std::string& name) { return name.ends_with(".meta"); });
    return names;
}

int FileManagement::GetFoldersCountInDirectory(std::string_view path, bool pathIsRelative) {
    return static_cast<int>(GetFolderNamesInDirectory(path, pathIsRelative).size());
}

int FileManagement::GetFilesCountInDirectory(std::string_view path, bool pathIsRelative, bool includeMetaFiles) {
    return static_cast<int>(GetFileNamesInDirectory(path, pathIsRelative, includeMetaFiles).size());
}

}
