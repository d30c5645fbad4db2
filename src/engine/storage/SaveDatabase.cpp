#include "engine/storage/SaveDatabase.h"

#include "engine/storage/Files.h"

#include <bit>
#include <sqlite3.h>

namespace Engine {

namespace {

namespace fs = std::filesystem;

// Floats are kept as their bits, because SQLite would turn NaN into NULL.
enum class Kind { Int, FloatBits, String };

/// A save of ours holds this table and nothing else, in the words in which SQLite keeps it.
constexpr std::string_view entriesTable =
    "CREATE TABLE entries (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID";

std::string ReadText(sqlite3_stmt* row, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(row, column)) : std::string();
}

std::optional<StoreValue> ReadValue(sqlite3_stmt* row) {
    switch (static_cast<Kind>(sqlite3_column_int(row, 1))) {
    case Kind::Int: return sqlite3_column_int(row, 2);
    case Kind::FloatBits: return std::bit_cast<float>(sqlite3_column_int(row, 2));
    case Kind::String: return ReadText(row, 2);
    }
    return std::nullopt;
}

void BindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
    sqlite3_bind_text64(statement, parameter, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* statement, const StoreValue& value) {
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

/// The file and whatever SQLite keeps beside it.
void RemoveWithLogs(const fs::path& path) {
    for (const char* ending : {"", "-wal", "-journal", "-shm"})
        fs::remove(path.string() + ending);
}

}

DatabaseError::DatabaseError(int code, const std::string& message) : std::runtime_error(message), code(code & 0xff) {}

bool DatabaseError::IsBadContent() const {
    // SQLite opens a file whose header it does not take for one that it may write only to read it.
    return IsDamage() || code == SQLITE_ERROR || code == SQLITE_READONLY;
}

bool DatabaseError::IsDamage() const {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

bool DatabaseError::IsDiskFull() const {
    return code == SQLITE_FULL;
}

bool DatabaseError::IsBusy() const {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool Reading::MayHaveLost(std::string_view key) const {
    if (unknownKinds.contains(key))
        return true;
    return !whole && (!readUpTo || key > *readUpTo) && (!readFrom || key < *readFrom);
}

void SqliteCloser::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

void SqliteCloser::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SaveDatabase::SaveDatabase(const fs::path& path) : path(path) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(path.c_str(), &handle);
    connection.reset(handle);
    Check(result);
    KeepAsItIsOnClose();
    // Before anything is read, so that SQLite keeps its index of the log in memory and makes no `-shm` beside it.
    Execute("PRAGMA locking_mode = EXCLUSIVE");
}

SaveDatabase::~SaveDatabase() {
    // Statements first: a connection with statements open does not close.
    replace.reset();
    remove.reset();
}

Reading SaveDatabase::Read() {
    Execute("BEGIN EXCLUSIVE");
    Reading reading;
    empty = IsEmpty();
    if (!empty) {
        if (std::string verdict = RunCheck(); verdict != "ok")
            reading.damage = std::move(verdict);
        if (!ReadRows("SELECT key, kind, value FROM entries ORDER BY key", reading, true))
            ReadRows("SELECT key, kind, value FROM entries ORDER BY key DESC", reading, false);
    }
    // Nothing was written. A transaction that met a damaged page fails to commit, so it is rolled back.
    if (reading.damage.empty())
        Execute("COMMIT");
    else
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return reading;
}

void SaveDatabase::Adopt() {
    // Each commit is synced as it is written: a commit of the game's is a second of play or a moment that must not be
    // lost, and a power cut would otherwise cost all that was committed since the log was last folded back.
    Execute(fmt::format("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA journal_size_limit = {}",
                        keptLogBytes)
                .c_str());
    if (empty)
        Execute(std::string(entriesTable).c_str());
    empty = false;
    replace = Prepare("REPLACE INTO entries (key, kind, value) VALUES (?, ?, ?)");
    remove = Prepare("DELETE FROM entries WHERE key = ?");
    sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // In place of SQLite's own folding of the log.
    sqlite3_wal_hook(connection.get(), &SaveDatabase::OnCommitted, this);
}

void SaveDatabase::Save(std::span<const StoreBackend::Change> changes) {
    try {
        Transact(changes);
        FoldBackIfDue();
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

bool SaveDatabase::IsSound() {
    sqlite3_db_release_memory(connection.get());
    const bool sound = RunCheck() == "ok";
    if (!sound)
        KeepAsItIsOnClose();
    return sound;
}

/// "ok", or what is wrong with the file. A check that cannot run (no memory, a failing disk) says nothing about the
/// file, and throws.
std::string SaveDatabase::RunCheck() {
    const auto check = Prepare("PRAGMA integrity_check(1)");
    const int result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) {
        const DatabaseError error(result, sqlite3_errmsg(connection.get()));
        if (!error.IsDamage())
            throw error;
        return error.what();
    }
    // Without the memory to hand it over, SQLite gives no verdict at all.
    if (!sqlite3_column_text(check.get(), 0))
        throw DatabaseError(SQLITE_NOMEM, "the check of the file could not be read");
    std::string verdict = ReadText(check.get(), 0);
    // A page that the check could not get is reported with the reason's code, which may be no damage at all.
    constexpr std::string_view reason = "error code=";
    if (const std::size_t at = verdict.find(reason); at != std::string::npos) {
        const DatabaseError error(std::atoi(verdict.c_str() + at + reason.size()), verdict);
        if (!error.IsDamage())
            throw error;
    }
    return verdict;
}

NewSaveHolds SaveDatabase::Holds() {
    const auto version = Prepare("PRAGMA user_version");
    Check(sqlite3_step(version.get()));
    const int mark = sqlite3_column_int(version.get(), 0);
    return mark == 1 || mark == 2 ? static_cast<NewSaveHolds>(mark) : NewSaveHolds::Unmarked;
}

void SaveDatabase::FoldBack() {
    Check(sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr));
}

void SaveDatabase::KeepAsItIsOnClose() {
    sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void SaveDatabase::CopyTo(const fs::path& to) {
    RemoveWithLogs(to);
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open(to.c_str(), &handle);
    const std::unique_ptr<sqlite3, SqliteCloser> copy(handle);
    if (opened != SQLITE_OK)
        throw DatabaseError(opened, sqlite3_errmsg(handle));
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", connection.get(), "main");
    if (!backup)
        throw DatabaseError(sqlite3_errcode(copy.get()), sqlite3_errmsg(copy.get()));
    sqlite3_backup_step(backup, -1);
    if (const int result = sqlite3_backup_finish(backup); result != SQLITE_OK)
        throw DatabaseError(result, sqlite3_errmsg(copy.get()));
}

// A damaged frame of the log costs every commit after it, so the log is folded back into the file once it holds
// `mostCommits`, each about a second of play that the writer merged, or `mostPages`, a few times the size of a small
// save. (SQLite's own fold, at about 1,000 pages, let the log grow to hundreds of times the file.) A fold costs three
// syncs, the log's, the file's and the header of the log begun again, against the one of each commit: one every 32
// commits keeps the writer under one sync a second. A disk with less room than that is filled by the log first,
// and then every commit fails, so the log is folded back sooner where it would take more than a quarter of the room
// that is left, but no more often than every `fewestPages`. After a fold the log begins again at the start of its file,
// whose room it keeps up to `keptLogBytes`, so a log that has once grown needs no more room on a full disk. The fold
// comes after the commit rather than inside it, so that a commit is done, and the writer can hear of the next, before
// the fold's syncs.
int SaveDatabase::OnCommitted(void* self, sqlite3*, const char*, int pages) {
    static_cast<SaveDatabase*>(self)->logPages = pages;
    return SQLITE_OK;
}

void SaveDatabase::FoldBackIfDue() {
    const int pages = std::exchange(logPages, 0);
    if (pages == 0)
        return;
    bool due = ++logCommits >= mostCommits || pages >= mostPages;
    if (!due && pages >= pagesToLookAgain) {
        pagesToLookAgain = pages + fewestPages;
        std::error_code unknown;
        const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
        const std::uintmax_t room = fs::space(folder, unknown).available;
        due = unknown || room < 4 * pageBytes * static_cast<std::uintmax_t>(pages);
    }
    // After a fold, the next commit begins the log again.
    if (due && sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
                   SQLITE_OK) {
        pagesToLookAgain = fewestPages;
        logCommits = 0;
    }
}

void SaveDatabase::Transact(std::span<const StoreBackend::Change> changes) {
    try {
        Execute("BEGIN");
        for (const StoreBackend::Change& change : changes)
            Write(change);
        Execute("COMMIT");
    } catch (const DatabaseError& error) {
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        // A damaged file is kept as it is.
        if (error.IsDamage())
            KeepAsItIsOnClose();
        throw;
    }
}

/// True for a file with nothing in it, which becomes a save; false for a save of ours. A file that holds anything
/// else, such as a table of another shape, a trigger or another program's tables, is not ours to write into.
bool SaveDatabase::IsEmpty() {
    const auto rows = Prepare("SELECT type, name, tbl_name, sql FROM sqlite_schema");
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

/// A damaged file still gives what it can: the entries before the first damaged page, read forwards, and those after
/// the last one, read backwards. Stops at the first damaged page, and tells whether it met none.
bool SaveDatabase::ReadRows(const char* sql, Reading& reading, bool forwards) {
    const auto rows = Prepare(sql);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = ReadText(rows.get(), 0);
        (forwards ? reading.readUpTo : reading.readFrom) = key;
        if (std::optional<StoreValue> value = ReadValue(rows.get())) {
            reading.entries.emplace(std::move(key), std::move(*value));
        } else {
            if (reading.damage.empty())
                reading.damage = "an entry is of an unknown kind";
            reading.unknownKinds.insert(std::move(key));
        }
    }
    if (result == SQLITE_DONE)
        return true;
    const DatabaseError error(result, sqlite3_errmsg(connection.get()));
    if (!error.IsDamage())
        throw error;
    if (reading.damage.empty())
        reading.damage = error.what();
    reading.whole = false;
    return false;
}

void SaveDatabase::Write(const StoreBackend::Change& change) {
    sqlite3_stmt* statement = change.value ? replace.get() : remove.get();
    BindText(statement, 1, change.key);
    if (change.value)
        BindValue(statement, *change.value);
    sqlite3_step(statement);
    // Resetting reports how the step went.
    Check(sqlite3_reset(statement));
}

void SaveDatabase::Execute(const char* sql) {
    Check(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr));
}

std::unique_ptr<sqlite3_stmt, SqliteCloser> SaveDatabase::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr));
    return std::unique_ptr<sqlite3_stmt, SqliteCloser>(statement);
}

int SaveDatabase::Check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        throw DatabaseError(result, sqlite3_errmsg(connection.get()));
    return result;
}

void WriteWholeSave(const fs::path& path, const StoreEntries& entries, NewSaveHolds holds) {
    RemoveWithLogs(path);
    try {
        sqlite3* handle = nullptr;
        const int opened = sqlite3_open(path.c_str(), &handle);
        const std::unique_ptr<sqlite3, SqliteCloser> database(handle);
        const auto check = [&](int result) {
            if (result != SQLITE_OK && result != SQLITE_DONE)
                throw DatabaseError(result, sqlite3_errmsg(handle));
        };
        const auto execute = [&](const char* sql) { check(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr)); };
        check(opened);
        // Written under a rollback journal, which a new file needs only a page of, where a log would take as much
        // room again as the file; and synced as it commits.
        execute("PRAGMA synchronous = FULL; BEGIN");
        execute(std::string(entriesTable).c_str());
        execute(fmt::format("PRAGMA user_version = {}", static_cast<int>(holds)).c_str());
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(handle, "INSERT INTO entries (key, kind, value) VALUES (?, ?, ?)", -1, &statement,
                                 nullptr));
        const std::unique_ptr<sqlite3_stmt, SqliteCloser> insert(statement);
        for (const auto& [key, value] : entries) {
            BindText(statement, 1, key);
            BindValue(statement, value);
            sqlite3_step(statement);
            check(sqlite3_reset(statement));
        }
        execute("COMMIT");
        // A save of ours is one with a log; closing removes the empty log.
        execute("PRAGMA journal_mode = WAL");
    } catch (const std::exception&) {
        std::error_code ignored;
        for (const char* ending : {"", "-wal", "-journal", "-shm"})
            fs::remove(path.string() + ending, ignored);
        throw;
    }
}

std::optional<StoreEntries> ReadWholeSave(const fs::path& path, NewSaveHolds* holds) {
    // A log or a journal beside it means that it was not finished.
    if (!fs::exists(path) || HoldsSomething(path.string() + "-wal") || fs::exists(path.string() + "-journal"))
        return std::nullopt;
    std::optional<StoreEntries> entries;
    try {
        // Without the table, it is a file that was never written: one that a kill left as it was begun.
        SaveDatabase database(path);
        if (Reading reading = database.Read(); reading.damage.empty() && !database.IsBlank()) {
            entries = std::move(reading.entries);
            if (holds)
                *holds = database.Holds();
        }
    } catch (const DatabaseError&) {
    }
    // Reading it begins an empty log, which holds nothing.
    if (std::error_code ignored; !HoldsSomething(path.string() + "-wal"))
        fs::remove(path.string() + "-wal", ignored);
    return entries;
}

std::unique_ptr<SaveDatabase> OpenPlacedSave(const fs::path& path) {
    auto database = std::make_unique<SaveDatabase>(path);
    if (const Reading reading = database->Read(); !reading.damage.empty())
        throw DatabaseError(SQLITE_CORRUPT, "the new save file is damaged: " + reading.damage);
    database->Adopt();
    return database;
}

}
