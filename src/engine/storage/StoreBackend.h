#pragma once

#include <filesystem>

namespace Engine {

using StoreValue = std::variant<int, float, std::string>;
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

/// Something that happened to the save which the player has to hear of, because it touches their progress.
struct StoreNotice {
    enum class Kind {
        /// A file that was not a readable save of ours was kept under another name, and a new save was begun.
        SetAside,
        /// The save was found damaged; a sound one was written from what the game held, and the damaged one was kept.
        Repaired,
        /// The disk is full: progress is kept in memory, and saved once there is room again.
        DiskFull,
        /// Everything that could not be saved before has been saved.
        SavedAgain,
        /// A commit failed for another reason, and will be tried again.
        CannotSave,
        /// The save's log was damaged, and the commits after the damage were lost; the log was kept.
        LogSetAside,
    };

    Kind kind;
    /// Where the file that was set aside or damaged was kept; empty when nothing was kept.
    std::string keptAs;
    /// For `LogSetAside`: how many commits the damage cost.
    int lostCommits = 0;
};

/// Thrown by `StoreBackend::Save` when the changes did not fit on the disk. None of them was kept, and the same changes
/// can be offered again once there is room.
struct DiskFullError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Where the store's entries rest between launches. Failures are thrown as `std::runtime_error`, and a disk that is
/// full as `DiskFullError`.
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
    /// What happened since the last call, oldest first.
    virtual std::vector<StoreNotice> TakeNotices() { return {}; }
};

/// Outlives a launch for as long as someone holds it, which is how tests restart on the same save.
std::shared_ptr<StoreBackend> MakeMemoryBackend();

/// Opens or creates a save file, and keeps other copies of the game off it while the backend lives. The whole file is
/// checked first. A file that is not a readable save of ours (one of another shape, or another program's) is renamed
/// as it is and a new save is begun; a damaged one is renamed as it is and written again with all that could be read
/// of it; either way with an error in the log and a notice. A page found damaged at a later commit, or a file removed
/// while the game runs, is written again from what the backend holds. Throws when the file is in use or cannot be
/// written, so that nobody plays on while their progress is being lost.
std::shared_ptr<StoreBackend> OpenSaveFile(const std::filesystem::path& path);

/// `pavro/save.db` in the user's data directory.
std::filesystem::path DefaultSavePath();

}
