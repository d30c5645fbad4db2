#pragma once

#include "engine/storage/StoreBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// A failure that SQLite reported, with its code.
struct DatabaseError : std::runtime_error {
    DatabaseError(int code, const std::string& message);

    /// True when the fault lies in what the file holds, and not in getting at it.
    bool IsBadContent() const;
    /// True when SQLite met a damaged page.
    bool IsDamage() const;
    bool IsDiskFull() const;
    bool IsBusy() const;

    int code;
};

/// What could be read of a save, and what was wrong with it.
struct Reading {
    /// True when a read may have missed entries that the file holds: `MayHaveLost` tells which.
    bool IsPartial() const { return !whole || !unknownKinds.empty(); }
    /// True for a key that the file may hold and the reading does not.
    bool MayHaveLost(std::string_view key) const;

    StoreEntries entries;
    /// Empty when the file is sound.
    std::string damage;
    /// False when a read stopped at a damaged page, or pages of the file are missing.
    bool whole = true;
    /// The keys up to this one were read forwards, and those from `readFrom` on backwards. Keys between them may have
    /// been lost. Nothing read forwards, or backwards, leaves that side open.
    std::optional<std::string> readUpTo;
    std::optional<std::string> readFrom;
    /// Keys whose entries are of a kind that the game does not know.
    std::set<std::string, std::less<>> unknownKinds;
};

struct SqliteCloser {
    void operator()(sqlite3* database) const;
    void operator()(sqlite3_stmt* statement) const;
};

/// What a new save holds of the player's progress, as `WriteWholeSave` marks it in the file (in SQLite's user version),
/// so that a launch that puts it in place after the copy that wrote it was killed tells the player what that copy
/// would have told them.
enum class NewSaveHolds {
    /// Written by an earlier build, which did not mark it.
    Unmarked = 0,
    /// All that the game held, or all that a file held.
    All = 1,
    /// What could be read of a damaged or unreadable file, with what the copy of the last sound save gave for the
    /// rest, or that copy alone: what was played since the copy was made may be lost.
    Part = 2,
};

/// One connection to a save file. From its first transaction on it holds the file's lock, until it is closed or the
/// process dies. Until the file has proved sound, closing it leaves its log as it is.
class SaveDatabase {
public:
    explicit SaveDatabase(const std::filesystem::path& path);
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;
    ~SaveDatabase();

    /// Takes the lock before anything of the file is read, checks the whole file, and reads what can be read of a
    /// save of ours. Throws when the file is in use, unreadable or another's. Nothing of the file is changed.
    Reading Read();
    /// After a sound `Read`: makes the file a save of ours to write into (its log, and its table if it is empty).
    void Adopt();
    /// After `Read`, until `Adopt`: true for a file with nothing in it, not even the table of a save.
    bool IsBlank() const { return empty; }
    /// What `WriteWholeSave` marked the file as holding.
    NewSaveHolds Holds();

    /// Writes all of the changes in one transaction, or none. Throws `DiskFullError` when there is no room for them.
    void Save(std::span<const StoreBackend::Change> changes);
    /// Checks the whole file as it lies on the disk, also the pages that SQLite holds in memory and so would not read
    /// again. A damaged file is not folded back into when it is closed. Throws when the check itself fails to run.
    bool IsSound();
    /// Folds the log back into the file and empties it.
    void FoldBack();
    /// From now on, closing leaves the file and its log as they are.
    void KeepAsItIsOnClose();

    /// Writes a copy of the whole file to `to`, which the caller syncs.
    void CopyTo(const std::filesystem::path& to);

private:
    static int OnCommitted(void* self, sqlite3* connection, const char*, int pages);
    void FoldBackIfDue();

    std::string RunCheck();
    void Transact(std::span<const StoreBackend::Change> changes);
    bool IsEmpty();
    bool ReadRows(const char* sql, Reading& reading, bool forwards);
    void Write(const StoreBackend::Change& change);
    void Execute(const char* sql);
    std::unique_ptr<sqlite3_stmt, SqliteCloser> Prepare(const char* sql);
    int Check(int result) const;

    // How often the log is folded back into the file, and how much of its room it keeps: see `OnCommitted`.
    static constexpr int mostCommits = 32;
    static constexpr int mostPages = 256;
    static constexpr int fewestPages = 16;
    static constexpr std::uintmax_t pageBytes = 4096;
    static constexpr std::uintmax_t keptLogBytes = 64 * pageBytes;

    std::filesystem::path path;
    bool empty = false;
    /// How many pages the log holds when its size is next weighed against the room on the disk.
    int pagesToLookAgain = fewestPages;
    /// How many pages the log held after the last commit, and how many commits it holds.
    int logPages = 0;
    int logCommits = 0;
    std::unique_ptr<sqlite3, SqliteCloser> connection;
    // Finalized before the connection closes.
    std::unique_ptr<sqlite3_stmt, SqliteCloser> replace;
    std::unique_ptr<sqlite3_stmt, SqliteCloser> remove;
};

/// Writes a save that holds `entries` into a new file at `path`, in one file without a log, which the caller syncs. A
/// copy killed while it writes leaves a file that `ReadWholeSave` refuses. Whatever lay at `path` is removed first.
void WriteWholeSave(const std::filesystem::path& path, const StoreEntries& entries,
                    NewSaveHolds holds = NewSaveHolds::All);

/// The entries of a file that `WriteWholeSave` or `SaveDatabase::CopyTo` finished, and that is sound, and what it was
/// marked as holding; none for any other, such as one that a kill left empty or without its table.
std::optional<StoreEntries> ReadWholeSave(const std::filesystem::path& path, NewSaveHolds* holds = nullptr);

/// Opens a save that the game has just put in place, and which must therefore be sound, to write into it.
std::unique_ptr<SaveDatabase> OpenPlacedSave(const std::filesystem::path& path);

}
