#pragma once

#include "engine/storage/SaveDatabase.h"
#include "engine/storage/StoreBackend.h"

namespace Engine {

/// Which file a name leads to: two names lead to the same file when they are equal.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileId&) const = default;

    /// None when nothing is there.
    static std::optional<FileId> Of(const std::filesystem::path& path);
};

/// The folder of a save and the files in it: the save and its log, what was kept aside, the copy of the last sound
/// save, and a new save on its way into place. While this lives, it holds the folder's lock, so that no other copy of
/// the game begins, mends or replaces a save there.
///
/// Every new save takes its place the same way (`Replace`): what lies at the path is kept under another name by a link
/// (or a copy, where the disk has no links), the new one is written whole and synced beside it, and one rename puts it
/// in place, after which the folder is synced. A copy killed at any step leaves either the old save in place (or none,
/// where none was there), or the new one with the old one kept, and `FinishInterrupted` at the next launch makes one of
/// them the save.
class SaveFolder {
public:
    /// Throws when another copy of the game holds the lock for longer than `lockWait`.
    SaveFolder(std::filesystem::path save, std::chrono::milliseconds lockWait);
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    ~SaveFolder();

    const std::filesystem::path& Save() const { return save; }
    /// The save's name with `ending` added, such as "-wal".
    std::filesystem::path Beside(std::string_view ending) const { return save.string() + std::string(ending); }

    /// Puts a new save that holds `entries` at the path. What lay there, the file and its logs, is kept first under
    /// the save's name and ".`as`" (then "-2", "-3", ...), and that name returned (the log's, where only a log was
    /// there to keep); with `as` empty, nothing is expected
    /// there: a file is kept as replaced, and a log that is not `ownLog` as unreadable. `ownLog`, the game's own log,
    /// whose entries are in `entries`, is dropped and not kept. `letGo` closes what the game holds open of the old
    /// save, once the new one is whole.
    /// `holds` says what the new save holds, for a launch that finishes the replacement after a kill.
    std::filesystem::path Replace(const StoreEntries& entries, std::string_view as, const std::function<void()>& letGo,
                                  std::optional<FileId> ownLog = std::nullopt, NewSaveHolds holds = NewSaveHolds::All);

    /// Finishes what a copy that was killed while it replaced the save left: puts a whole new save in place once its
    /// old one is kept, and otherwise removes the new one and the names that it kept, so that the save is as it was.
    /// Also removes what is left of a copy of a sound save on its way. Gives what the player has to hear of.
    std::optional<StoreNotice> FinishInterrupted();

    /// Keeps a copy of the save to fall back on, which `writeCopy` writes, synced, into the file that it is given. The
    /// copy is whole, or the one before it stays.
    void KeepCopy(const std::function<void(const std::filesystem::path&)>& writeCopy);
    /// The copy kept by `KeepCopy`, if it is there and whole, and when it was made.
    std::optional<std::pair<StoreEntries, std::chrono::system_clock::time_point>> ReadCopy() const;

    /// A place for scratch files, empty, removed with its contents at the next launch.
    std::filesystem::path Scratch() const;

    /// Makes the folder's names lasting, also across a power cut. Throws when it cannot, also when the folder cannot
    /// be opened.
    void Sync() const;

private:
    void MakeAgainIfRemoved();
    std::filesystem::path Keep(std::string_view as, std::optional<FileId> ownLog);
    std::optional<std::filesystem::path> FindKept() const;
    std::filesystem::path FreeName(std::string_view as) const;
    bool HasStrangeLogs(std::optional<FileId> ownLog) const;
    void RemoveLogs() const;
    void PutInPlace(const std::filesystem::path& fresh);
    std::filesystem::path Shown(const std::filesystem::path& kept) const;

    std::filesystem::path save;
    std::filesystem::path folder;
    int descriptor = -1;
};

}
