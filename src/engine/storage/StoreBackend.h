#pragma once

#include <filesystem>

namespace Engine {

using StoreValue = std::variant<int, float, std::string>;
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

/// Where the store's entries rest between launches. Failures are thrown as `std::runtime_error`.
class StoreBackend {
public:
    /// A key's new value, or nothing if the key was deleted.
    struct Change {
        std::string_view key;
        const StoreValue* value = nullptr;
    };

    virtual ~StoreBackend() = default;

    virtual StoreEntries Load() = 0;
    /// Keeps all of the changes or none.
    virtual void Save(std::span<const Change> changes) = 0;
};

/// Outlives a launch for as long as someone holds it, which is how tests restart on the same save.
std::shared_ptr<StoreBackend> MakeMemoryBackend();

/// Opens or creates a save file, and keeps other copies of the game off it while the backend lives. A file that is not
/// a readable save is renamed, with an error in the log, and a new one is begun. Throws when the file is in use or
/// cannot be written, so that nobody plays on while their progress is being lost.
std::shared_ptr<StoreBackend> OpenSaveFile(const std::filesystem::path& path);

/// `pavro/save.db` in the user's data directory.
std::filesystem::path DefaultSavePath();

}
