#include "engine/loop/Log.h"
#include "engine/storage/StoreBackend.h"

#include <bit>
#include <sqlite3.h>
#include <unistd.h>

namespace Engine {

namespace {

namespace fs = std::filesystem;

// Floats are kept as their bits, because SQLite would turn NaN into NULL.
enum class Kind { Int, FloatBits, String };

struct DatabaseError : std::runtime_error {
    DatabaseError(int code, const char* message) : std::runtime_error(message), code(code) {}

    /// True when the fault lies in what the file holds, and not in getting at it.
    bool IsBadContent() const { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR; }
    bool IsDiskFull() const { return (code & 0xff) == SQLITE_FULL; }

    int code;
};

struct Closer {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

class SaveFile final : public StoreBackend {
public:
    explicit SaveFile(const fs::path& path) : path(fs::absolute(path)) {
        sqlite3* handle = nullptr;
        const int result = sqlite3_open(this->path.c_str(), &handle);
        database.reset(handle);
        Check(result);

        // Until the file has proved sound, closing it must not fold its log back into it.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The exclusive lock is taken by the first write, and held until the file is closed or the process dies.
        Execute("PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                "BEGIN EXCLUSIVE;"
                "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                "COMMIT");
        replace = Prepare("REPLACE INTO entries (key, kind, value) VALUES (?, ?, ?)");
        remove = Prepare("DELETE FROM entries WHERE key = ?");
        Load();
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // In place of SQLite's own folding of the log.
        sqlite3_wal_hook(handle, &SaveFile::OnCommitted, this);
    }

    StoreEntries Load() override {
        StoreEntries entries;
        const Statement rows = Prepare("SELECT key, kind, value FROM entries");
        while (Check(sqlite3_step(rows.get())) == SQLITE_ROW)
            entries.emplace(ReadText(rows.get(), 0), ReadValue(rows.get()));
        return entries;
    }

    std::vector<StoreNotice> TakeNotices() override { return std::exchange(notices, {}); }

    /// Told at the first chance.
    void Notice(StoreNotice notice) { notices.push_back(std::move(notice)); }

    void Save(std::span<const Change> changes) override {
        try {
            Transact(changes);
        } catch (const DatabaseError& error) {
            if (!error.IsDiskFull())
                throw;
            // What the log holds is in the file too once it is folded back, and most of the room that is left may be
            // the log's.
            sqlite3_wal_checkpoint_v2(database.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
            try {
                Transact(changes);
            } catch (const DatabaseError& again) {
                if (again.IsDiskFull())
                    throw DiskFullError(again.what());
                throw;
            }
        }
    }

private:
    // SQLite folds the write-ahead log back into the file once the log holds about 1,000 pages of 4 KB, and a commit
    // that does so waits for the disk twice. A disk with less room than that is filled by the log first, and then every
    // commit fails. So the log is folded back sooner where it would take more than a quarter of the room that is
    // left, but no more often than every `fewestPages`. After a fold the log begins again at the start of its file,
    // whose room it keeps, so a log that has once grown needs no more room on a full disk.
    static constexpr int mostPages = 1024;
    static constexpr int fewestPages = 64;
    static constexpr std::uintmax_t pageBytes = 4096;

    static int OnCommitted(void* self, sqlite3* database, const char*, int pages) {
        auto& save = *static_cast<SaveFile*>(self);
        if (pages < save.pagesToLookAgain)
            return SQLITE_OK;
        save.pagesToLookAgain = pages + fewestPages;
        std::error_code unknown;
        const std::uintmax_t room = fs::space(save.path, unknown).available;
        const bool tight = unknown || room < 4 * pageBytes * static_cast<std::uintmax_t>(pages);
        // After a fold, the next commit begins the log again.
        if ((pages >= mostPages || tight) &&
            sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
            save.pagesToLookAgain = fewestPages;
        return SQLITE_OK;
    }

    void Transact(std::span<const Change> changes) {
        try {
            Execute("BEGIN");
            for (const Change& change : changes)
                Write(change);
            Execute("COMMIT");
        } catch (const DatabaseError&) {
            sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    static std::string ReadText(sqlite3_stmt* row, int column) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
        return bytes ? std::string(bytes, sqlite3_column_bytes(row, column)) : std::string();
    }

    static StoreValue ReadValue(sqlite3_stmt* row) {
        switch (static_cast<Kind>(sqlite3_column_int(row, 1))) {
        case Kind::Int: return sqlite3_column_int(row, 2);
        case Kind::FloatBits: return std::bit_cast<float>(sqlite3_column_int(row, 2));
        case Kind::String: return ReadText(row, 2);
        }
        throw DatabaseError(SQLITE_CORRUPT, "an entry is of an unknown kind");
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

    void Write(const Change& change) {
        sqlite3_stmt* statement = change.value ? replace.get() : remove.get();
        BindText(statement, 1, change.key);
        if (change.value)
            BindValue(statement, *change.value);
        sqlite3_step(statement);
        // Resetting reports how the step went.
        Check(sqlite3_reset(statement));
    }

    void Execute(const char* sql) { Check(sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr));
        return Statement(statement);
    }

    int Check(int result) const {
        if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
            throw DatabaseError(result, sqlite3_errmsg(database.get()));
        return result;
    }

    fs::path path;
    std::unique_ptr<sqlite3, Closer> database;
    Statement replace;
    Statement remove;
    std::vector<StoreNotice> notices;
    /// How many pages the log holds when its size is next weighed against the room on the disk.
    int pagesToLookAgain = fewestPages;
};

/// Moves the file and its write-ahead log to a name that nothing has yet, and returns that name.
fs::path SetAside(const fs::path& path) {
    std::string aside = path.string() + ".unreadable";
    for (int number = 2; fs::exists(aside); ++number)
        aside = fmt::format("{}.unreadable-{}", path.string(), number);
    fs::rename(path, aside);
    if (const std::string log = path.string() + "-wal"; fs::exists(log))
        fs::rename(log, aside + "-wal");
    return aside;
}

std::shared_ptr<StoreBackend> OpenOrReplace(const fs::path& path) {
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    if (fs::exists(path) && access(path.c_str(), W_OK) != 0)
        throw std::runtime_error("it is read-only");
    try {
        return std::make_shared<SaveFile>(path);
    } catch (const DatabaseError& error) {
        if (error.code == SQLITE_BUSY)
            throw std::runtime_error("another copy of the game is using it");
        if (!error.IsBadContent())
            throw;
        const fs::path aside = SetAside(path);
        Log::Error(fmt::format("The save file {} is unreadable ({}). It was kept as {}, and a new save was begun.",
                               path.string(), error.what(), aside.string()));
        auto save = std::make_shared<SaveFile>(path);
        save->Notice({StoreNotice::Kind::SetAside, aside.string()});
        return save;
    }
}

}

std::shared_ptr<StoreBackend> OpenSaveFile(const fs::path& path) {
    try {
        return OpenOrReplace(path);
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
