#include "engine/loop/Log.h"
#include "engine/storage/DamagedLog.h"
#include "engine/storage/StoreBackend.h"

#include <bit>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Engine {

namespace {

namespace fs = std::filesystem;

// Floats are kept as their bits, because SQLite would turn NaN into NULL.
enum class Kind { Int, FloatBits, String };

/// A save of ours holds this table and nothing else, in the words in which SQLite keeps it.
constexpr std::string_view entriesTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID";

struct DatabaseError : std::runtime_error {
    DatabaseError(int code, const std::string& message) : std::runtime_error(message), code(code & 0xff) {}

    /// True when the fault lies in what the file holds, and not in getting at it.
    bool IsBadContent() const { return IsDamage() || code == SQLITE_ERROR; }
    /// True when SQLite met a damaged page.
    bool IsDamage() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }
    bool IsDiskFull() const { return code == SQLITE_FULL; }

    int code;
};

struct Closer {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

/// Keeps other copies of the game from deciding anything about the saves in a folder while this one does: whether a
/// file is sound and ours, setting it aside, beginning a new one. SQLite's own lock cannot serve for that, since it is
/// taken only on a file that SQLite can read, and a file that was set aside is no longer the one at the path. Where the
/// folder cannot be locked at all, SQLite's lock is all there is.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) : descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // Another copy holds it only for as long as it takes to open or mend a save.
        for (int attempt = 0; descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) != 0; ++attempt) {
            if (errno == EWOULDBLOCK && attempt == 1000) {
                close(descriptor);
                throw std::runtime_error("another copy of the game is using it");
            }
            if (errno != EWOULDBLOCK && errno != EINTR)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() {
        if (descriptor >= 0)
            close(descriptor);
    }

private:
    int descriptor;
};

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

/// What could be read of a save, and what was wrong with it.
struct Reading {
    StoreEntries entries;
    /// Empty when the file is sound.
    std::string damage;
};

/// One connection to a save file. From its first transaction on it holds the file's lock, until it is closed or the
/// process dies.
class Database {
public:
    explicit Database(const fs::path& path) : path(path) {
        sqlite3* handle = nullptr;
        const int result = sqlite3_open(path.c_str(), &handle);
        connection.reset(handle);
        Check(result);
        // Until the file has proved sound, closing it must not fold its log back into it.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Execute("PRAGMA locking_mode = EXCLUSIVE");
    }

    /// Takes the lock before anything of the file is read, and reads what can be read of a save of ours. Throws when
    /// the file is in use, unreadable or another's.
    Reading Open() {
        Execute("BEGIN EXCLUSIVE");
        const bool empty = IsEmpty();
        Reading reading = empty ? Reading{} : Read();
        if (!reading.damage.empty()) {
            // Nothing was written, and a transaction that met a damaged page fails to commit.
            sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            return reading;
        }
        Execute("COMMIT");
        Adopt(empty);
        return reading;
    }

    /// Writes all of the changes in one transaction, or none. Throws `DiskFullError` when there is no room for them.
    void Save(std::span<const StoreBackend::Change> changes) {
        try {
            Transact(changes);
        } catch (const DatabaseError& error) {
            if (!error.IsDiskFull())
                throw;
            // What the log holds is in the file too once it is folded back, and most of the room that is left may be
            // the log's.
            sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            try {
                Transact(changes);
            } catch (const DatabaseError& again) {
                if (again.IsDiskFull())
                    throw DiskFullError(again.what());
                throw;
            }
        }
    }

    /// Checks the whole file as it lies on the disk, also the pages that SQLite holds in memory and so would not read
    /// again. A damaged file is not folded back into when it is closed.
    bool IsSound() {
        sqlite3_db_release_memory(connection.get());
        const Statement check = Prepare("PRAGMA integrity_check(1)");
        const bool sound = sqlite3_step(check.get()) == SQLITE_ROW && ReadText(check.get(), 0) == "ok";
        if (!sound)
            sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return sound;
    }

    void SaveAll(const StoreEntries& entries) {
        std::vector<StoreBackend::Change> changes;
        changes.reserve(entries.size());
        for (const auto& [key, value] : entries)
            changes.push_back({key, &value});
        Save(changes);
    }

private:
    // A damaged frame of the log costs every commit after it, so the log is folded back into the file once it holds
    // `mostPages`: a few seconds of play, and a few times the size of a small save. (SQLite's own fold, at about 1,000
    // pages, let the log grow to hundreds of times the file.) A disk with less room than that is filled by the log
    // first, and then every commit fails, so the log is folded back sooner where it would take more than a quarter of
    // the room that is left, but no more often than every `fewestPages`. After a fold the log begins again at the start
    // of its file, whose room it keeps up to `keptLogBytes`, so a log that has once grown needs no more room on a full
    // disk.
    static constexpr int mostPages = 32;
    static constexpr int fewestPages = 16;
    static constexpr std::uintmax_t pageBytes = 4096;
    static constexpr std::uintmax_t keptLogBytes = 2 * mostPages * pageBytes;

    static int OnCommitted(void* self, sqlite3* connection, const char*, int pages) {
        auto& database = *static_cast<Database*>(self);
        if (pages < database.pagesToLookAgain)
            return SQLITE_OK;
        database.pagesToLookAgain = pages + fewestPages;
        std::error_code unknown;
        const std::uintmax_t room = fs::space(FolderOf(database.path), unknown).available;
        const bool tight = unknown || room < 4 * pageBytes * static_cast<std::uintmax_t>(pages);
        // After a fold, the next commit begins the log again.
        if ((pages >= mostPages || tight) &&
            sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
            database.pagesToLookAgain = fewestPages;
        return SQLITE_OK;
    }

    void Transact(std::span<const StoreBackend::Change> changes) {
        try {
            Execute("BEGIN");
            for (const StoreBackend::Change& change : changes)
                Write(change);
            Execute("COMMIT");
        } catch (const DatabaseError& error) {
            sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            // A damaged file is kept as it is.
            if (error.IsDamage())
                sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            throw;
        }
    }

    /// True for a file with nothing in it, which becomes a save; false for a save of ours. A file that holds anything
    /// else, such as a table of another shape, a trigger or another program's tables, is not ours to write into.
    bool IsEmpty() {
        const Statement rows = Prepare("SELECT type, name, tbl_name, sql FROM sqlite_schema");
        int objects = 0;
        bool ours = true;
        while (Check(sqlite3_step(rows.get())) == SQLITE_ROW) {
            ++objects;
            ours = ours && ReadText(rows.get(), 0) == "table" && ReadText(rows.get(), 1) == "entries" &&
                   ReadText(rows.get(), 2) == "entries" && ReadText(rows.get(), 3) == entriesTable;
        }
        if (objects > 1 || !ours)
            throw DatabaseError(SQLITE_NOTADB, "it holds something other than a save of this game");
        return objects == 0;
    }

    /// A damaged file still gives what it can: the entries before the first damaged page, read forwards, and those
    /// after the last one, read backwards.
    Reading Read() {
        Reading reading;
        const Statement check = Prepare("PRAGMA integrity_check(1)");
        if (const int result = sqlite3_step(check.get()); result != SQLITE_ROW)
            reading.damage = sqlite3_errmsg(connection.get());
        else if (std::string verdict = ReadText(check.get(), 0); verdict != "ok")
            reading.damage = std::move(verdict);
        if (!ReadRows("SELECT key, kind, value FROM entries ORDER BY key", reading))
            ReadRows("SELECT key, kind, value FROM entries ORDER BY key DESC", reading);
        return reading;
    }

    /// Stops at the first damaged page, and tells whether it met none.
    bool ReadRows(const char* sql, Reading& reading) {
        const Statement rows = Prepare(sql);
        int result = SQLITE_ROW;
        while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
            if (std::optional<StoreValue> value = ReadValue(rows.get()))
                reading.entries.emplace(ReadText(rows.get(), 0), std::move(*value));
            else if (reading.damage.empty())
                reading.damage = "an entry is of an unknown kind";
        }
        if (result == SQLITE_DONE)
            return true;
        const DatabaseError error(result, sqlite3_errmsg(connection.get()));
        if (!error.IsDamage())
            throw error;
        if (reading.damage.empty())
            reading.damage = error.what();
        return false;
    }

    /// Makes a sound file a save of ours: its log, and its table if it has none yet.
    void Adopt(bool empty) {
        Execute(fmt::format("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = {}",
                            keptLogBytes)
                    .c_str());
        if (empty)
            Execute(std::string(entriesTable).c_str());
        replace = Prepare("REPLACE INTO entries (key, kind, value) VALUES (?, ?, ?)");
        remove = Prepare("DELETE FROM entries WHERE key = ?");
        sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // In place of SQLite's own folding of the log.
        sqlite3_wal_hook(connection.get(), &Database::OnCommitted, this);
    }

    static std::string ReadText(sqlite3_stmt* row, int column) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
        return bytes ? std::string(bytes, sqlite3_column_bytes(row, column)) : std::string();
    }

    static std::optional<StoreValue> ReadValue(sqlite3_stmt* row) {
        switch (static_cast<Kind>(sqlite3_column_int(row, 1))) {
        case Kind::Int: return sqlite3_column_int(row, 2);
        case Kind::FloatBits: return std::bit_cast<float>(sqlite3_column_int(row, 2));
        case Kind::String: return ReadText(row, 2);
        }
        return std::nullopt;
    }

    static void BindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
        sqlite3_bind_text64(statement, parameter, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    static void BindValue(sqlite3_stmt* statement, const StoreValue& value) {
        Kind kind = Kind::String;
        if (const int* number = std::get_if<int>(&value)) {
            kind = Kind::Int;
            sqlite3_bind_int(statement, 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            kind = Kind::FloatBits;
            sqlite3_bind_int(statement, 3, std::bit_cast<int>(*real));
        } else {
            BindText(statement, 3, std::get<std::string>(value));
        }
        sqlite3_bind_int(statement, 2, static_cast<int>(kind));
    }

    void Write(const StoreBackend::Change& change) {
        sqlite3_stmt* statement = change.value ? replace.get() : remove.get();
        BindText(statement, 1, change.key);
        if (change.value)
            BindValue(statement, *change.value);
        sqlite3_step(statement);
        // Resetting reports how the step went.
        Check(sqlite3_reset(statement));
    }

    void Execute(const char* sql) { Check(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr));
        return Statement(statement);
    }

    int Check(int result) const {
        if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
            throw DatabaseError(result, sqlite3_errmsg(connection.get()));
        return result;
    }

    fs::path path;
    /// How many pages the log holds when its size is next weighed against the room on the disk.
    int pagesToLookAgain = fewestPages;
    std::unique_ptr<sqlite3, Closer> connection;
    // Finalized before the connection closes.
    Statement replace;
    Statement remove;
};

/// Moves the file and its write-ahead log, as they are. An empty log holds nothing: SQLite makes one as it opens a
/// file.
void Move(const fs::path& from, const fs::path& to) {
    fs::rename(from, to);
    if (const std::string log = from.string() + "-wal"; !fs::exists(log))
        return;
    else if (fs::file_size(log) == 0)
        fs::remove(log);
    else
        fs::rename(log, to.string() + "-wal");
}

/// Moves the file and its log to a name that nothing has yet, and returns that name.
fs::path SetAside(const fs::path& path, std::string_view as) {
    std::string aside = fmt::format("{}.{}", path.string(), as);
    for (int number = 2; fs::exists(aside); ++number)
        aside = fmt::format("{}.{}-{}", path.string(), as, number);
    Move(path, aside);
    return aside;
}

/// Writes `entries` into a file beside `path` that is to take its place once it is whole, so that a failure leaves the
/// old one where it was. Call it under the folder's lock.
fs::path WriteNew(const fs::path& path, const StoreEntries& entries) {
    const fs::path fresh = path.string() + ".new";
    const auto removeFresh = [&] {
        std::error_code ignored;
        fs::remove(fresh.string() + "-wal", ignored);
        fs::remove(fresh, ignored);
    };
    // What a copy that died while writing one left.
    removeFresh();
    try {
        Database database(fresh);
        database.Open();
        database.SaveAll(entries);
    } catch (const std::runtime_error&) {
        removeFresh();
        throw;
    }
    return fresh;
}

/// Opens a file that this copy of the game has just written or begun, and which must therefore be sound.
std::unique_ptr<Database> OpenSound(const fs::path& path) {
    auto database = std::make_unique<Database>(path);
    if (const Reading reading = database->Open(); !reading.damage.empty())
        throw DatabaseError(SQLITE_CORRUPT, reading.damage);
    return database;
}

/// Keeps a damaged file as it is, under another name, and puts a sound one that holds `entries` in its place. The
/// damaged one stays open until the sound one is ready, so that a failure leaves it as it was, and is then closed
/// without folding its log back in. Call it under the folder's lock. Gives the sound file, opened, and the name under
/// which the damaged one was kept.
std::pair<std::unique_ptr<Database>, fs::path> ReplaceDamaged(const fs::path& path, std::unique_ptr<Database>& damaged,
                                                              const StoreEntries& entries) {
    const fs::path fresh = WriteNew(path, entries);
    damaged.reset();
    fs::path aside = SetAside(path, "damaged");
    Move(fresh, path);
    return {OpenSound(path), std::move(aside)};
}

/// A save file, and a copy of what it holds, from which a new file is written if it is found damaged or removed while
/// the game runs.
class SaveFile final : public StoreBackend {
public:
    SaveFile(fs::path path, std::unique_ptr<Database> database, StoreEntries entries)
        : path(std::move(path)), database(std::move(database)), entries(std::move(entries)) {}

    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // A page damaged under the game is met by a commit only if SQLite reads it again, and a small save is held in
    // memory whole. Found at the next launch, it would cost what lay on it; found now, it costs nothing. A file removed
    // since the last commit is written again, as a commit would.
    ~SaveFile() override {
        try {
            if (database && IsRemoved())
                WriteAgain({});
            else if (database && !database->IsSound())
                Repair({}, "found as the game closed it");
        } catch (const std::runtime_error& error) {
            Log::Error(fmt::format("The save file {} could not be written again as the game closed it: {}",
                                   path.string(), error.what()));
        }
    }

    StoreEntries Load() override { return entries; }

    std::vector<StoreNotice> TakeNotices() override { return std::exchange(notices, {}); }

    /// Told at the first chance.
    void Notice(StoreNotice notice) { notices.push_back(std::move(notice)); }

    void Save(std::span<const Change> changes) override {
        try {
            // One look at the file's name, which costs about a microsecond.
            if (!database || IsRemoved())
                WriteAgain(changes);
            else
                try {
                    database->Save(changes);
                } catch (const DatabaseError& error) {
                    if (!error.IsDamage())
                        throw;
                    Repair(changes, error.what());
                }
        } catch (const DatabaseError& error) {
            // A new file meets a full disk as it is begun, before anything is written into it.
            if (error.IsDiskFull())
                throw DiskFullError(error.what());
            throw;
        }
        for (const auto& [key, value] : changes)
            Apply(entries, key, value);
    }

private:
    static void Apply(StoreEntries& entries, std::string_view key, const StoreValue* value) {
        if (value)
            entries.insert_or_assign(std::string(key), *value);
        else
            entries.erase(std::string(key));
    }

    bool IsRemoved() const {
        struct stat status{};
        return stat(path.c_str(), &status) != 0 && errno == ENOENT;
    }

    StoreEntries Held(std::span<const Change> changes) const {
        StoreEntries held = entries;
        for (const auto& [key, value] : changes)
            Apply(held, key, value);
        return held;
    }

    /// The file stays in use until a sound one is ready to take its place.
    void Repair(std::span<const Change> changes, std::string_view damage) {
        const FolderLock lock(FolderOf(path));
        fs::path aside;
        std::tie(database, aside) = ReplaceDamaged(path, database, Held(changes));
        Log::Error(fmt::format("The save file {} is damaged ({}). It was kept as {}, and a sound one was written from "
                               "what the game holds.",
                               path.string(), damage, aside.string()));
        Notice({StoreNotice::Kind::Repaired, aside.string()});
    }

    void WriteAgain(std::span<const Change> changes) {
        fs::create_directories(FolderOf(path));
        const FolderLock lock(FolderOf(path));
        if (IsRemoved()) {
            const fs::path fresh = WriteNew(path, Held(changes));
            Log::Error(fmt::format(
                "The save file {} was removed while the game ran. It was written again from what the game holds.",
                path.string()));
            PutInPlace(fresh);
            return;
        }
        // Another copy of the game may have begun a save there since; then this one goes on into its own. When none
        // is open, a new file was put in place, but could not be opened.
        if (!database)
            database = OpenSound(path);
        database->Save(changes);
    }

    void PutInPlace(const fs::path& fresh) {
        database.reset();
        Move(fresh, path);
        database = OpenSound(path);
    }

    fs::path path;
    /// None when a new file could not be opened.
    std::unique_ptr<Database> database;
    /// What the file holds.
    StoreEntries entries;
    std::vector<StoreNotice> notices;
};

std::shared_ptr<StoreBackend> OpenOrReplace(const fs::path& path) {
    fs::create_directories(FolderOf(path));
    if (fs::is_directory(path))
        throw std::runtime_error("there is a folder in its place");
    if (fs::exists(path) && access(path.c_str(), W_OK) != 0)
        throw std::runtime_error("it is read-only");
    // Held until this copy has the file's own lock, or has given up on it.
    const FolderLock lock(FolderOf(path));
    // Before SQLite reads the log, and drops what lies past a damaged frame.
    const std::optional<StoreNotice> damagedLog = KeepDamagedLog(path);
    const auto told = [&](std::shared_ptr<SaveFile> save) {
        if (damagedLog)
            save->Notice(*damagedLog);
        return save;
    };
    auto database = std::make_unique<Database>(path);
    Reading reading;
    try {
        reading = database->Open();
    } catch (const DatabaseError& error) {
        if (error.code == SQLITE_BUSY)
            throw std::runtime_error("another copy of the game is using it");
        if (!error.IsBadContent())
            throw;
        database.reset();
        const fs::path aside = SetAside(path, "unreadable");
        Log::Error(fmt::format("The save file {} is unreadable ({}). It was kept as {}, and a new save was begun.",
                               path.string(), error.what(), aside.string()));
        auto save = told(std::make_shared<SaveFile>(path, OpenSound(path), StoreEntries()));
        save->Notice({StoreNotice::Kind::SetAside, aside.string()});
        return save;
    }
    if (reading.damage.empty())
        return told(std::make_shared<SaveFile>(path, std::move(database), std::move(reading.entries)));

    auto [sound, aside] = ReplaceDamaged(path, database, reading.entries);
    Log::Error(fmt::format("The save file {} is damaged ({}). It was kept as {}, and a sound one was written with the "
                           "{} entries that could be read.",
                           path.string(), reading.damage, aside.string(), reading.entries.size()));
    auto save = told(std::make_shared<SaveFile>(path, std::move(sound), std::move(reading.entries)));
    save->Notice({StoreNotice::Kind::Repaired, aside.string()});
    return save;
}

}

std::shared_ptr<StoreBackend> OpenSaveFile(const fs::path& path) {
    try {
        return OpenOrReplace(fs::absolute(path));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("Cannot open the save file {}: {}", path.string(), error.what()));
    }
}

fs::path DefaultSavePath() {
    // The XDG rules say to ignore a relative path.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        return fs::path(data) / "pavro/save.db";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/pavro/save.db";
    throw std::runtime_error("There is no place for the save file: neither XDG_DATA_HOME nor HOME is set");
}

}
