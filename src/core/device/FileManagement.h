#pragma once

namespace PavroKit {

/// Lists what lies directly in a folder, by name. A relative path starts at the content folder; a folder that does not
/// exist is empty.
class FileManagement {
public:
    static std::vector<std::string> GetFolderNamesInDirectory(std::string_view path, bool pathIsRelative);
    static std::vector<std::string> GetFileNamesInDirectory(std::string_view path, bool pathIsRelative,
                                                            bool includeMetaFiles);

    static int GetFoldersCountInDirectory(std::string_view path, bool pathIsRelative);
    static int GetFilesCountInDirectory(std::string_view path, bool pathIsRelative, bool includeMetaFiles);
};

}
