#include "engine/storage/SaveFile.h"

#include "engine/loop/Log.h"
#include "engine/storage/SaveDatabase.h"

#include <sys/stat.h>

namespace Engine {

namespace {

namespace fs = std::filesystem;

void Apply(StoreEntries& entries, std::string_view key, const StoreValue* value) {
    if (value)
        entries.insert_or_assign(std::string(key), *value);
    else
        entries.erase(std::string(key));
}

}

SaveFile::SaveFile(std::unique_ptr<SaveFolder> folder, std::unique_ptr<SaveDatabase> database, StoreEntries entries,
                   std::vector<StoreNotice> notices)
    : folder(std::move(folder)),
      database(std::move(database)),
      entries(std::move(entries)),
      notices(std::move(notices)),
      file(FileId::Of(this->folder->Save())),
      log(FileId::Of(this->folder->Beside("-wal"))) {}

// A page damaged under the game is met by a commit only if SQLite reads it again, and a small save is held in memory
// whole. Found at the next launch, it would cost what lay on it; found now, it costs nothing. So the file is checked
// before its log is folded back into it, and mended as a commit would mend it.
SaveFile::~SaveFile() {
    try {
        LookAtThePath();
        if (pending == Fault::None) {
            if (!database->IsSound()) {
                pending = Fault::Damaged;
                damage = "found as the game closed it";
            }
        }
        if (pending != Fault::None)
            WriteAgain({});
    } catch (const std::exception& error) {
        // A check that could not run, or a file that could not be written: the file and its log stay as they are,
        // for the next launch to look at.
        if (database)
            database->KeepAsItIsOnClose();
        Log::Error(fmt::format("The save file {} could not be checked or written again as the game closed it: {}",
                               folder->Save().string(), error.what()));
    }
}

void SaveFile::Save(std::span<const Change> changes, When) {
    try {
        LookAtThePath();
        if (pending == Fault::None && !changes.empty()) {
            try {
                database->Save(changes);
            } catch (const DatabaseError& error) {
                if (!error.IsDamage())
                    throw;
                pending = Fault::Damaged;
                damage = error.what();
            }
        }
        if (pending != Fault::None)
            WriteAgain(changes);
        // SQLite begins the log with the first commit.
        if (!log)
            log = FileId::Of(folder->Beside("-wal"));
    } catch (const DatabaseError& error) {
        // A new file meets a full disk as it is begun, before anything is written into it.
        if (error.IsDiskFull())
            throw DiskFullError(error.what());
        throw;
    } catch (const fs::filesystem_error& error) {
        if (error.code() == std::errc::no_space_on_device)
            throw DiskFullError(error.what());
        throw;
    }
    for (const auto& [key, value] : changes)
        Apply(entries, key, value);
}

// One look at the file's name, and one at its log's, which cost about a microsecond each. Once the file is let go of,
// what is to be mended stays as it was; a new file that was put in place, but could not be opened, is opened now.
void SaveFile::LookAtThePath() {
    if (database && pending != Fault::Damaged)
        pending = Look();
    if (!database && pending == Fault::None)
        OpenPlaced();
    if (pending == Fault::None)
        KeepLogAtThePath();
}

SaveFile::Fault SaveFile::Look() const {
    struct stat status{};
    if (stat(folder->Save().c_str(), &status) != 0)
        // A name that cannot be looked at for another reason may still be the game's own.
        return errno == ENOENT ? Fault::Removed : Fault::None;
    return FileId{status.st_dev, status.st_ino} == file ? Fault::None : Fault::Replaced;
}

/// The game's log, removed under it, still holds what was committed since it was last folded back, and SQLite goes on
/// writing into it: folded back now, and begun again at the path, it loses nothing at a kill.
void SaveFile::KeepLogAtThePath() {
    if (!log || FileId::Of(folder->Beside("-wal")) == log)
        return;
    database->FoldBack();
    database->KeepAsItIsOnClose();
    database.reset();
    Log::Error(fmt::format("The log of the save file {} was removed while the game ran. What it held was folded back "
                           "into the file.",
                           folder->Save().string()));
    OpenPlaced();
}

void SaveFile::WriteAgain(std::span<const Change> changes) {
    static constexpr std::array<std::string_view, 4> keptAs{"", "", "replaced", "damaged"};
    const Fault fault = pending;
    // The game's own log is part of a damaged save, and kept with it; beside another's file it is dropped, since the
    // game holds what it holds.
    const fs::path kept = folder->Replace(
        Held(changes), keptAs[static_cast<std::size_t>(fault)],
        [this] {
            if (database)
                database->KeepAsItIsOnClose();
            database.reset();
        },
        fault == Fault::Damaged ? std::nullopt : log);
    pending = Fault::None;

    const std::string save = folder->Save().string();
    switch (fault) {
    case Fault::Damaged:
        Log::Error(fmt::format("The save file {} is damaged ({}). It was kept as {}, and a sound one was written from "
                               "what the game holds.",
                               save, damage, kept.string()));
        notices.push_back({StoreNotice::Kind::Repaired, kept.string()});
        break;
    case Fault::Replaced:
        Log::Error(fmt::format("The save file {} was replaced while the game ran. What was put there was kept as {}, "
                               "and the game's own progress was written in its place.",
                               save, kept.string()));
        notices.push_back({StoreNotice::Kind::Replaced, kept.string()});
        break;
    case Fault::Removed:
        Log::Error(fmt::format(
            "The save file {} was removed while the game ran. It was written again from what the game holds.", save));
        notices.push_back({StoreNotice::Kind::WrittenAgain, kept.string()});
        break;
    case Fault::None: break;
    }
    // Should this fail, the next commit opens it.
    OpenPlaced();
}

void SaveFile::OpenPlaced() {
    database = OpenPlacedSave(folder->Save());
    file = FileId::Of(folder->Save());
    log = FileId::Of(folder->Beside("-wal"));
}

StoreEntries SaveFile::Held(std::span<const Change> changes) const {
    StoreEntries held = entries;
    for (const auto& [key, value] : changes)
        Apply(held, key, value);
    return held;
}

}
