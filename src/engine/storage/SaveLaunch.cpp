#include "engine/loop/Log.h"
#include "engine/storage/DamagedLog.h"
#include "engine/storage/Files.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/SaveFolder.h"
#include "engine/storage/SaveWriter.h"

#include <fstream>
#include <unistd.h>

// What a launch does with the save: finishes what a copy that was killed left, looks at the file without letting
// SQLite change it, and then plays on it, mends it, or sets it aside, falling back on the copy of the last sound save
// for what cannot be read or is missing.

namespace Engine {

namespace {

namespace fs = std::filesystem;

/// What the launch found at the path.
struct Found {
    enum class State {
        /// No file, or an empty one without a log: the copy of the last sound save takes its place, or a new save
        /// begins.
        Nothing,
        Sound,
        /// A save of ours that could be read only in part, or was found damaged.
        Damaged,
        /// Not a save of ours, or not one that SQLite reads.
        Unreadable,
    };

    State state;
    /// For a sound file, or a damaged one that is still open.
    std::unique_ptr<SaveDatabase> database;
    Reading reading;
    std::string problem;
};

/// Why the first bytes of the file say that it is not a save that SQLite reads and the game may write, or nothing.
/// SQLite would open a file of a later version only to read it, and then refuse every write.
std::string HeaderProblem(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, 100> header{};
    file.read(header.data(), header.size());
    if (file.gcount() < std::ssize(header) ||
        std::string_view(header.data(), 16) != std::string_view("SQLite format 3\0", 16))
        return "it is not a database";
    // The versions of the format that a program must know to write the file, and to read it.
    for (const int version : {header[18], header[19]})
        if (version != 1 && version != 2)
            return "its header is of an unknown version";
    return {};
}

/// True for a file without a log that lacks pages which it once had: the number of pages in its header, where the
/// header says that it is valid, was written as the file reached that size, and SQLite never makes a save smaller.
/// Beside a log, which may hold the pages that are missing, the reads alone tell.
bool IsCutShort(const fs::path& path) {
    if (HoldsSomething(path.string() + "-wal"))
        return false;
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 100> header{};
    file.read(reinterpret_cast<char*>(header.data()), header.size());
    const auto number = [&](std::size_t at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | header[at + 3];
    };
    const std::uintmax_t pageSize = header[16] == 0 && header[17] == 1 ? 65536 : header[16] << 8 | header[17];
    std::error_code unknown;
    const std::uintmax_t size = fs::file_size(path, unknown);
    if (unknown || pageSize == 0)
        return false;
    // Its count of changes, and the count at which the number of pages was written.
    const bool pagesValid = number(24) == number(92);
    return size % pageSize != 0 || (pagesValid && size < number(28) * pageSize);
}

/// A log beside an empty file holds the whole save when the file was never written, or was emptied. SQLite deletes
/// such a log as it opens the file; so it is read from a copy, beside a file of one page, which makes SQLite read it.
Reading ReadLogAlone(const SaveFolder& folder) {
    const fs::path scratch = folder.Scratch() / "save.db";
    fs::copy_file(folder.Beside("-wal"), scratch.string() + "-wal");
    std::ofstream(scratch, std::ios::binary) << std::string(4096, '\0');
    Reading reading;
    {
        SaveDatabase database(scratch);
        reading = database.Read();
    }
    fs::remove_all(scratch.parent_path());
    return reading;
}

Found Examine(const SaveFolder& folder) {
    using enum Found::State;
    const fs::path& save = folder.Save();
    if (!HoldsSomething(save)) {
        if (!HoldsSomething(folder.Beside("-wal")))
            return {Nothing};
        try {
            Reading reading = ReadLogAlone(folder);
            const std::string problem = "it is empty, and was read from its log";
            return {Damaged, nullptr, std::move(reading), problem};
        } catch (const DatabaseError& error) {
            if (!error.IsBadContent())
                throw;
            return {Unreadable, nullptr, {}, fmt::format("it is empty, and its log is unreadable: {}", error.what())};
        }
    }
    // A save of ours never has one: another program's, whose unfinished changes SQLite would roll back into it.
    if (HoldsSomething(folder.Beside("-journal")))
        return {Unreadable, nullptr, {}, "it has the journal of another program's unfinished changes"};
    if (std::string problem = HeaderProblem(save); !problem.empty())
        return {Unreadable, nullptr, {}, std::move(problem)};
    auto database = std::make_unique<SaveDatabase>(save);
    try {
        Reading reading = database->Read();
        if (IsCutShort(save)) {
            // What lay on the missing pages is lost, wherever its keys stand, and the reads may not have noticed.
            reading.whole = false;
            reading.readUpTo = reading.readFrom = std::nullopt;
            if (reading.damage.empty())
                reading.damage = "it is cut short";
        }
        const Found::State state = reading.damage.empty() ? Sound : Damaged;
        std::string problem = reading.damage;
        return {state, std::move(database), std::move(reading), std::move(problem)};
    } catch (const DatabaseError& error) {
        if (error.IsBusy())
            throw std::runtime_error("another copy of the game is using it");
        if (!error.IsBadContent())
            throw;
        return {Unreadable, nullptr, {}, error.what()};
    }
}

/// Puts a sound save in the place of a damaged or unreadable one, which is kept as it is: with what could be read of
/// it, and, for what may have been lost, what the copy of the last sound save holds.
StoreEntries Mend(SaveFolder& folder, Found& found, std::vector<StoreNotice>& notices) {
    const bool damaged = found.state == Found::State::Damaged;
    Reading reading = damaged ? std::move(found.reading) : Reading{.whole = false};
    StoreEntries entries = reading.entries;
    std::optional<std::pair<StoreEntries, std::chrono::system_clock::time_point>> copy;
    if (reading.IsPartial())
        copy = folder.ReadCopy();
    // The copy may hold a stretch of play that was open when it was made. Its notes tell what the copy's own entries
    // held at the stretch's start, not what those read from this save did, which they would put back.
    if (copy)
        PutBackOpenStretch(copy->first);
    // A page may have held the notes of a stretch that was open, and without them it would pay as though played
    // through.
    std::size_t restored = PutBackLostStretch(entries, copy ? &copy->first : nullptr,
                                              [&](std::string_view key) { return reading.MayHaveLost(key); });
    if (copy)
        for (const auto& [key, value] : copy->first)
            restored += reading.MayHaveLost(key) && entries.emplace(key, value).second;

    // As the player is told below.
    const bool inPart = reading.IsPartial() && (damaged || copy);
    const fs::path kept = folder.Replace(
        entries, damaged ? "damaged" : "unreadable", [&] { found.database.reset(); }, std::nullopt,
        inPart ? NewSaveHolds::Part : NewSaveHolds::All);
    const std::string save = folder.Save().string();
    if (damaged)
        Log::Error(fmt::format(
            "The save file {} is damaged ({}). It was kept as {}, and a sound one was written with "
            "the {} entries that could be read{}.",
            save, found.problem, kept.string(), reading.entries.size(),
            copy ? fmt::format(", and {} from the copy of the save that an earlier launch found sound", restored)
                 : ""));
    else if (copy)
        Log::Error(fmt::format("The save file {} is unreadable ({}). It was kept as {}, and the {} entries of the copy "
                               "of the save that an earlier launch found sound were put in its place.",
                               save, found.problem, kept.string(), restored));
    else
        Log::Error(fmt::format("The save file {} is unreadable ({}). It was kept as {}, and a new save was begun.",
                               save, found.problem, kept.string()));

    using enum StoreNotice::Kind;
    if (inPart)
        notices.push_back({Restored, kept.string(), copy ? std::optional(copy->second) : std::nullopt});
    else
        notices.push_back({damaged ? Repaired : SetAside, kept.string()});
    return entries;
}

/// Begins a save where there is none, or only an empty file, and no log. A copy of the last sound save beside it is
/// put in its place, and the player told: a copy of the game killed as it wrote a removed save again leaves just
/// that, as does anything else that takes the file away. A new save begins only where there is no copy.
StoreEntries BeginOrFallBack(SaveFolder& folder, std::vector<StoreNotice>& notices) {
    std::optional<std::pair<StoreEntries, std::chrono::system_clock::time_point>> copy = folder.ReadCopy();
    if (copy && copy->first.empty())
        copy.reset();
    folder.Replace(
        copy ? copy->first : StoreEntries(), "", [] {}, std::nullopt, copy ? NewSaveHolds::Part : NewSaveHolds::All);
    if (!copy)
        return {};
    Log::Error(fmt::format("The save file {} is missing. The {} entries of the copy of the save that an earlier launch "
                           "found sound were put in its place.",
                           folder.Save().string(), copy->first.size()));
    notices.push_back({StoreNotice::Kind::Restored, {}, copy->second});
    return std::move(copy->first);
}

std::shared_ptr<StoreBackend> Launch(const fs::path& path, std::chrono::milliseconds lockWait) {
    const fs::path folderPath = path.has_parent_path() ? path.parent_path() : fs::path(".");
    MakeFolder(folderPath);
    if (fs::is_directory(path))
        throw std::runtime_error("there is a folder in its place");
    if (fs::exists(path) && access(path.c_str(), W_OK) != 0)
        throw std::runtime_error("it is read-only");
    // Held until the game quits.
    auto folder = std::make_unique<SaveFolder>(path, lockWait);
    std::vector<StoreNotice> notices;
    // Before SQLite opens the save, or a copy of its log, and drops what the log holds past a damaged frame; and before
    // a repair that a killed copy left is finished, which takes the log from beside the save once the new file is
    // whole.
    std::optional<StoreNotice> damagedLog = KeepDamagedLog(path);
    const std::optional<FileId> log = FileId::Of(folder->Beside("-wal"));
    std::optional<StoreNotice> finished = folder->FinishInterrupted();
    // A repair that is undone gives back the log that it had kept, if it was no longer beside the save.
    if (!damagedLog && FileId::Of(folder->Beside("-wal")) != log)
        damagedLog = KeepDamagedLog(path);
    if (damagedLog)
        notices.push_back(std::move(*damagedLog));
    if (finished)
        notices.push_back(std::move(*finished));

    Found found = Examine(*folder);
    std::unique_ptr<SaveDatabase> database;
    StoreEntries entries;
    switch (found.state) {
    case Found::State::Nothing: entries = BeginOrFallBack(*folder, notices); break;
    case Found::State::Sound:
        database = std::move(found.database);
        database->Adopt();
        entries = std::move(found.reading.entries);
        break;
    case Found::State::Damaged:
    case Found::State::Unreadable: entries = Mend(*folder, found, notices); break;
    }
    if (!database)
        database = OpenPlacedSave(path);

    // What has just proved sound, to fall back on if the save is ever found damaged or unreadable. Without it, the
    // game still plays, and the copy of an earlier launch stays. A save that holds nothing does not take the place of
    // a copy that holds something: the player begins anew by removing the copy as well, or the whole folder.
    try {
        if (const auto copy = entries.empty() ? folder->ReadCopy() : std::nullopt; copy && !copy->first.empty())
            Log::Info(fmt::format("The save file {} holds nothing, so the copy of it that an earlier launch kept "
                                  "stays as it was.",
                                  path.string()));
        else
            folder->KeepCopy([&](const fs::path& copy) { database->CopyTo(copy); });
    } catch (const std::runtime_error& error) {
        Log::Info(fmt::format("No copy of the save file {} could be kept: {}", path.string(), error.what()));
    }
    // From here on, the save is the writer's.
    return std::make_shared<SaveWriter>(
        std::make_unique<SaveFile>(std::move(folder), std::move(database), std::move(entries), std::move(notices)));
}

}

std::shared_ptr<StoreBackend> OpenSaveFile(const fs::path& path, std::chrono::milliseconds lockWait) {
    try {
        return Launch(fs::absolute(path), lockWait);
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
