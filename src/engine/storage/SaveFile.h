#pragma once

#include "engine/storage/SaveFolder.h"
#include "engine/storage/StoreBackend.h"

namespace Engine {

class SaveDatabase;

/// The save while the game plays on it: a sound file of ours, opened, and a copy of what it holds, from which a new
/// file is written when the one at the path is no longer the game's own. Before each commit it looks at the path
/// (one `stat` of the file, one of its log): a file removed is written again, one replaced or renamed over is kept and
/// the game's own written in its place, a log removed is folded back into the file. A damaged page met at a commit, or
/// by the check as the game closes it, is met by keeping the file as it is and writing a sound one. A new file that
/// could not be put in place is tried again at the next commit, from what the game holds.
class SaveFile final : public StoreBackend {
public:
    /// `database` is the sound save at the folder's path, adopted.
    SaveFile(std::unique_ptr<SaveFolder> folder, std::unique_ptr<SaveDatabase> database, StoreEntries entries,
             std::vector<StoreNotice> notices);
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    ~SaveFile() override;

    StoreEntries Load() override { return entries; }
    /// Written at once, whenever it may wait. With no changes, only a look at the path, which mends what it finds.
    void Save(std::span<const Change> changes, When when) override;
    std::vector<StoreNotice> TakeNotices() override { return std::exchange(notices, {}); }

private:
    /// Why the file at the path is to be replaced by one written from what the game holds.
    enum class Fault { None, Removed, Replaced, Damaged };

    void LookAtThePath();
    Fault Look() const;
    void KeepLogAtThePath();
    void WriteAgain(std::span<const Change> changes);
    void OpenPlaced();
    StoreEntries Held(std::span<const Change> changes) const;

    // Declared first, so that the folder's lock is let go of last.
    std::unique_ptr<SaveFolder> folder;
    /// None once the file is let go of and its new one is not yet in place.
    std::unique_ptr<SaveDatabase> database;
    /// What the file holds.
    StoreEntries entries;
    std::vector<StoreNotice> notices;
    /// The files that the path and its log led to when the game last wrote them.
    std::optional<FileId> file;
    std::optional<FileId> log;
    /// What is still to be mended, and, for a damaged file, how it was found.
    Fault pending = Fault::None;
    std::string damage;
};

}
