#pragma once

#include <filesystem>
#include <functional>

// The steps with files that every part of the save takes the same way, so that a kill or a power cut at any of them
// leaves either what was there or the whole new file.

namespace Engine {

/// True for a file that is there and holds at least a byte: an empty log or journal holds nothing.
bool HoldsSomething(const std::filesystem::path& path);

/// Makes what was written into a file, or the names in a folder, lasting, also across a power cut. Throws when it
/// cannot, also when the file or folder cannot be opened.
void Sync(const std::filesystem::path& path);

/// Makes the folder and those above it that are missing, each one lasting in the folder that holds it.
void MakeFolder(const std::filesystem::path& folder);

/// Gives a file that `write` writes the name `to`, and only once it is whole and on the disk: it is written under the
/// name `part` (removed again if writing it fails), synced, `beforeRename` runs, one rename puts it in place, and the
/// folder is synced. A kill never leaves a part of a file under `to`.
void PutWhole(const std::filesystem::path& part, const std::filesystem::path& to,
              const std::function<void(const std::filesystem::path&)>& write,
              const std::function<void()>& beforeRename = {});

/// The last step of `PutWhole`: one rename, and the folder synced.
void RenameLasting(const std::filesystem::path& from, const std::filesystem::path& to);

}
