#pragma once

#include <chrono>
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
        /// Part of the save, or all of it, could not be read. What may have been lost was taken from the copy of the
        /// save that proved sound at an earlier launch, when there was one; what was played since then is lost. With
        /// nothing kept, the save was missing, and the copy took its place.
        Restored,
        /// The save file was replaced while the game ran. What was put there was kept under another name, and the
        /// game's own progress was written in its place.
        Replaced,
        /// The save file was removed while the game ran, and was written again from what the game holds.
        WrittenAgain,
        /// The save's log was damaged, and the commits after the damage were lost; the log was kept.
        LogSetAside,
    };

    Kind kind;
    /// Where the file that was set aside, damaged or put in the save's place was kept; empty when nothing was kept.
    std::string keptAs;
    /// For `Restored`: when the copy was made that what was lost was taken from; none when there was no copy.
    std::optional<std::chrono::system_clock::time_point> copiedAt;
    /// For `LogSetAside`: how many commits the damage cost.
    int lostCommits = 0;
};

/// What the close of a save could not write to the disk, for the player to hear of as the game ends.
struct UnsavedAtClose {
    /// How many entries' last changes are not on the disk. Not known when the close gave up waiting.
    std::size_t entries = 0;
    /// How long the close waited for a disk that did not answer before it left the rest to the writer alone, which the
    /// end of the program cuts short as a kill would; none when the disk answered.
    std::optional<std::chrono::duration<double>> gaveUpAfter;
    /// Why the last write failed, as the log says; empty when none did.
    std::string reason;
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

    /// How long a commit may wait on its way to the disk, to be merged with those of later frames. A backend that
    /// writes each commit as it comes ignores it.
    enum class When {
        /// Within about a second of play, which is what a kill or a power cut may cost.
        Soon,
        /// At once, with all that waits: the commit holds a moment that must not be lost.
        Now,
        /// With the next commit that may wait less, a flush, or the close. Every change of the commit is put back at
        /// the next launch by the stretch of play that is open (`Store::BeginStretch`) if the game stops before the
        /// stretch ends, so nothing is lost by its waiting.
        WithStretch,
    };

    virtual StoreEntries Load() = 0;
    /// Keeps all of the changes or none.
    virtual void Save(std::span<const Change> changes, When when) = 0;
    /// What happened since the last call, oldest first.
    virtual std::vector<StoreNotice> TakeNotices() { return {}; }
    /// Waits until all that `Save` was given is on the disk, or has failed to get there, for a bounded time. True when
    /// it is all there. A backend that writes as `Save` is called is always done.
    virtual bool Flush() { return true; }
    /// Writes all that `Save` was given and lets go of the save, waiting for it for a bounded time, as the game closes:
    /// gives what could not be written, or nothing when all of it is on the disk. A backend that is destroyed unclosed
    /// closes then. One that outlives launches, as the one in memory does, stays as it is.
    virtual std::optional<UnsavedAtClose> Close() { return Flush() ? std::nullopt : std::optional(UnsavedAtClose{}); }
};

/// Outlives a launch for as long as someone holds it, which is how tests restart on the same save.
std::shared_ptr<StoreBackend> MakeMemoryBackend();

/// The entries as a launch would play on them: a stretch of play left open in them (`Store::BeginStretch`) put back,
/// and its notes gone. For entries that are not opened as the save but mixed into it, such as those of its copy.
void PutBackOpenStretch(StoreEntries& entries);

/// For the entries that could be read of a damaged save, as `mayHaveLost` says of their keys, beside a stretch left
/// open in them whose notes could not all be read: each entry whose note may have been lost is taken as `atStart`
/// holds it (the copy of a sound save, with its own stretch put back), or dropped where it does not hold it, so that a
/// wave cut short never pays. What the notes that could be read put back, `Store::Open` does. Without `atStart`, or
/// with all the notes of the stretch, or with no sign of one, the entries stay as they are. Gives how many it changed.
std::size_t PutBackLostStretch(StoreEntries& entries, const StoreEntries* atStart,
                               const std::function<bool(std::string_view key)>& mayHaveLost);

/// Opens or creates a save file, and keeps other copies of the game off its folder while the backend lives. The file
/// is written by a thread of its own (`SaveWriter`), which merges the commits of frames that come within about a second
/// of each other, so that no frame waits on the disk. What a
/// copy of the game that was killed left is finished or undone, and the whole file is checked first, without SQLite
/// changing it. A file that is not a readable save of ours (one of another shape, or another program's) is kept as it
/// is and a new save is begun; a damaged one is kept as it is and written again with all that could be read of it;
/// either way with an error in the log and a notice, and with what may have been lost taken from the copy of the save
/// that the last launch found sound. A page found damaged at a later commit, or a file removed or replaced while the
/// game runs, is met by writing a new one from what the backend holds. Throws when the file is in use or cannot be
/// written, so that nobody plays on while their progress is being lost. See docs/save.md.
///
/// Another copy of the game that holds the save's folder is given `lockWait` to let go of it, as one that is quitting
/// does once it has checked and closed its save.
std::shared_ptr<StoreBackend> OpenSaveFile(const std::filesystem::path& path,
                                           std::chrono::milliseconds lockWait = std::chrono::milliseconds(500));

/// `pavro/save.db` in the user's data directory.
std::filesystem::path DefaultSavePath();

}
