/*
 * Makes new files, names and folders last through a crash. PutWhole has the caller fill a part
 * file, syncs it, and hands it to RenameLasting, which syncs the folder holding the new name.
 * MakeFolder works from the topmost missing folder down, syncing the parent of each one it
 * creates.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// A bare name such as "save.db" has no parent path and gives ".", since an empty path could not be
// opened by Sync.
fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

}

bool HoldsSomething(const fs::path& path) {
    std::error_code missing;
    const std::uintmax_t size = fs::file_size(path, missing);
    return !missing && size > 0;
}

void Sync(const fs::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || fsync(descriptor) != 0) {
        // Taken before close, which may overwrite errno.
        const std::error_code error(errno, std::system_category());
        if (descriptor >= 0)
            close(descriptor);
        throw fs::filesystem_error("cannot sync", path, error);
    }
    close(descriptor);
}

void MakeFolder(const fs::path& folder) {
    if (folder.empty() || fs::is_directory(folder))
        return;
    const fs::path above = FolderOf(folder);
    // Ends the recursion at a relative path's first name, and at a root, which is its own parent.
    if (folder.has_parent_path() && above != folder)
        MakeFolder(above);
    // Another may make it at the same moment.
    if (fs::create_directory(folder))
        Sync(above);
}

void PutWhole(const fs::path& part, const fs::path& to, const std::function<void(const fs::path&)>& write,
              const std::function<void()>& beforeRename) {
    try {
        write(part);
        // Must come before the rename, or a crash could leave the final name on incomplete
        // contents.
        Sync(part);
    } catch (const std::exception&) {
        std::error_code ignored;
        fs::remove(part, ignored);
        throw;
    }
    if (beforeRename)
        beforeRename();
    RenameLasting(part, to);
}

void RenameLasting(const fs::path& from, const fs::path& to) {
    fs::rename(from, to);
    Sync(FolderOf(to));
}

}
