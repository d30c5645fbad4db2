#include "engine/storage/SaveFolder.h"

#include "engine/loop/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/SaveDatabase.h"

#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Engine {

namespace {

namespace fs = std::filesystem;

/// What SQLite keeps beside a database: its write-ahead log, its rollback journal, and the index of the log that
/// another program may have left.
constexpr std::array<std::string_view, 3> logEndings{"-wal", "-journal", "-shm"};
/// What the names under which saves are kept aside say, after the save's own name and a dot.
constexpr std::array<std::string_view, 3> keptKinds{"damaged", "unreadable", "replaced"};

fs::path WithEnding(const fs::path& path, std::string_view ending) {
    return path.string() + std::string(ending);
}

/// Also a name that leads nowhere, or in a circle.
bool Exists(const fs::path& path) {
    std::error_code unknown;
    return fs::symlink_status(path, unknown).type() != fs::file_type::not_found;
}

[[noreturn]] void ThrowErrno(const char* what, const fs::path& from, const fs::path& to) {
    throw fs::filesystem_error(what, from, to, std::error_code(errno, std::system_category()));
}

/// A second name for the same file, or, where the disk has no links, a synced copy.
void LinkOrCopy(const fs::path& from, const fs::path& to) {
    if (link(from.c_str(), to.c_str()) == 0)
        return;
    if (errno != EPERM && errno != EXDEV && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK)
        ThrowErrno("cannot keep", from, to);
    fs::copy_file(from, to);
    Sync(to);
}

/// True where two names lead to the same file, or, on a disk without links, where the one holds the bytes of the
/// other: the copy that `LinkOrCopy` made. Files of the same size that are not such copies differ within their first
/// page.
bool SameFile(const fs::path& one, const fs::path& other) {
    const std::optional<FileId> id = FileId::Of(one);
    if (!id || id == FileId::Of(other))
        return id.has_value();
    std::error_code unknown;
    if (fs::file_size(one, unknown) != fs::file_size(other, unknown) || unknown)
        return false;
    std::ifstream first(one, std::ios::binary);
    std::ifstream second(other, std::ios::binary);
    return first && second &&
           std::equal(std::istreambuf_iterator<char>(first), {}, std::istreambuf_iterator<char>(second), {});
}

/// The kind of a name that a save was kept under, as `SaveFolder::Keep` makes them: "save.db.damaged-2" is "damaged".
std::string_view KindOfKept(const fs::path& save, const fs::path& kept) {
    const std::string name = kept.filename().string();
    const std::string prefix = save.filename().string() + ".";
    for (const std::string_view kind : keptKinds) {
        const std::string start = prefix + std::string(kind);
        if (name == start || (name.starts_with(start + "-") &&
                              name.find_first_not_of("0123456789", start.size() + 1) == std::string::npos))
            return kind;
    }
    return {};
}

StoreNotice NoticeFor(const fs::path& save, const fs::path& kept) {
    using enum StoreNotice::Kind;
    const std::string_view kind = KindOfKept(save, kept);
    return {kept.empty()         ? WrittenAgain
            : kind == "damaged"  ? Repaired
            : kind == "replaced" ? Replaced
                                 : SetAside,
            kept.string()};
}

}

std::optional<FileId> FileId::Of(const fs::path& path) {
    struct stat status{};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileId{status.st_dev, status.st_ino};
}

SaveFolder::SaveFolder(fs::path save, std::chrono::milliseconds lockWait)
    : save(std::move(save)),
      folder(this->save.has_parent_path() ? this->save.parent_path() : fs::path(".")),
      descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // A copy that is quitting holds it for as long as it takes to check and close its save. Where the folder cannot
    // be locked at all, SQLite's own lock on the file is all there is.
    constexpr std::chrono::milliseconds pause(10);
    for (int attempt = 0; descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) != 0; ++attempt) {
        if (errno == EWOULDBLOCK && attempt >= lockWait / pause) {
            close(descriptor);
            throw std::runtime_error("another copy of the game is using it");
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        std::this_thread::sleep_for(pause);
    }
}

SaveFolder::~SaveFolder() {
    if (descriptor >= 0)
        close(descriptor);
}

fs::path SaveFolder::Replace(const StoreEntries& entries, std::string_view as, const std::function<void()>& letGo,
                             std::optional<FileId> ownLog, NewSaveHolds holds) {
    MakeAgainIfRemoved();
    fs::path kept;
    if (!as.empty())
        kept = Keep(as, ownLog);
    else if (HoldsSomething(save))
        // Put there since the game last looked.
        kept = Keep("replaced", ownLog);
    else if (HasStrangeLogs(ownLog))
        kept = Keep("unreadable", ownLog);
    PutWhole(
        Beside(".new"), save, [&](const fs::path& fresh) { WriteWholeSave(fresh, entries, holds); },
        [&] {
            // The new file's name lasts before a log is taken from beside the old one.
            Sync();
            letGo();
            RemoveLogs();
        });
    return Shown(kept);
}

std::optional<StoreNotice> SaveFolder::FinishInterrupted() {
    std::error_code ignored;
    fs::remove_all(Beside(".scratch"), ignored);
    for (const std::string_view ending : {std::string_view(), logEndings[0], logEndings[1], logEndings[2]})
        fs::remove(Beside(".copy.new" + std::string(ending)), ignored);

    const fs::path fresh = Beside(".new");
    std::optional<fs::path> kept = FindKept();
    std::optional<StoreEntries> whole;
    NewSaveHolds holds = NewSaveHolds::Unmarked;
    if (Exists(fresh) && (kept || !Exists(save)))
        whole = ReadWholeSave(fresh, &holds);
    if (whole) {
        // A log that was not kept is the game's own, whose entries the new save holds, or an empty one: `Replace`
        // keeps every other before it writes the new file.
        PutInPlace(fresh);
        Log::Error(fmt::format("The save file {} was being replaced when the game stopped. The new one was put in its "
                               "place{}.",
                               save.string(), kept ? ", and the old one was kept as " + Shown(*kept).string() : ""));
        StoreNotice notice = NoticeFor(save, kept.value_or(fs::path()));
        notice.keptAs = Shown(notice.keptAs).string();
        // A new save that took from the copy of the last sound save what could not be read, or that is the copy, put
        // in the place of a missing save, lacks what was played since the copy. One of an earlier build does not say
        // whether it did: in the place of a damaged or unreadable one it may have, and one that holds what the copy
        // holds may be the copy.
        using enum StoreNotice::Kind;
        if (holds == NewSaveHolds::Part) {
            const auto copy = ReadCopy();
            notice = {Restored, notice.keptAs, copy ? std::optional(copy->second) : std::nullopt};
        } else if (holds == NewSaveHolds::Unmarked && notice.kind != Replaced) {
            if (const auto copy = ReadCopy();
                copy && !copy->first.empty() && (notice.kind != WrittenAgain || copy->first == *whole))
                notice = {Restored, notice.keptAs, copy->second};
        }
        return notice;
    }

    // Not as far as a whole new save with its old one kept: the save stays as it is.
    for (const std::string_view ending : {std::string_view(), logEndings[0], logEndings[1], logEndings[2]})
        fs::remove(WithEnding(fresh, ending), ignored);
    if (kept) {
        for (const std::string_view ending : logEndings) {
            const fs::path log = Beside(ending);
            const fs::path keptLog = WithEnding(*kept, ending);
            // A log is removed from beside the save only once its new save is whole; this one is not.
            if (Exists(keptLog) && !Exists(log))
                LinkOrCopy(keptLog, log);
            if (Exists(keptLog) && SameFile(keptLog, log))
                fs::remove(keptLog);
        }
        fs::remove(*kept);
    }
    Sync();
    return std::nullopt;
}

void SaveFolder::KeepCopy(const std::function<void(const fs::path&)>& writeCopy) {
    PutWhole(Beside(".copy.new"), Beside(".copy"), writeCopy);
}

std::optional<std::pair<StoreEntries, std::chrono::system_clock::time_point>> SaveFolder::ReadCopy() const {
    const fs::path copy = Beside(".copy");
    struct stat status{};
    if (stat(copy.c_str(), &status) != 0)
        return std::nullopt;
    std::optional<StoreEntries> entries = ReadWholeSave(copy);
    if (!entries)
        return std::nullopt;
    return std::pair(std::move(*entries), std::chrono::system_clock::from_time_t(status.st_mtime));
}

fs::path SaveFolder::Scratch() const {
    const fs::path scratch = Beside(".scratch");
    fs::remove_all(scratch);
    fs::create_directory(scratch);
    return scratch;
}

void SaveFolder::Sync() const {
    Engine::Sync(folder);
}

/// A folder removed under the game is made again, and locked again.
void SaveFolder::MakeAgainIfRemoved() {
    struct stat held{};
    struct stat there{};
    if (descriptor >= 0 && fstat(descriptor, &held) == 0 && stat(folder.c_str(), &there) == 0 &&
        held.st_dev == there.st_dev && held.st_ino == there.st_ino)
        return;
    MakeFolder(folder);
    const int again = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (again < 0)
        ThrowErrno("cannot open", folder, {});
    if (flock(again, LOCK_EX | LOCK_NB) != 0) {
        close(again);
        throw std::runtime_error("another copy of the game is using its folder");
    }
    if (descriptor >= 0)
        close(descriptor);
    descriptor = again;
}

/// Keeps the save and its logs under a name that nothing has yet. One that an interrupted attempt kept already is
/// taken again, with what it did not keep yet. Gives the name, or an empty one when nothing lay there.
fs::path SaveFolder::Keep(std::string_view as, std::optional<FileId> ownLog) {
    const std::optional<fs::path> already = FindKept();
    const bool hasFile = Exists(save);
    if (!already && !hasFile && !HasStrangeLogs(ownLog))
        return {};
    const fs::path kept = already ? *already : FreeName(as);
    if (hasFile && !already)
        LinkOrCopy(save, kept);
    for (const std::string_view ending : logEndings) {
        const fs::path log = Beside(ending);
        const std::optional<FileId> id = FileId::Of(log);
        // An empty log holds nothing.
        if (!id || id == ownLog || !HoldsSomething(log) || id == FileId::Of(WithEnding(kept, ending)))
            continue;
        LinkOrCopy(log, WithEnding(kept, ending));
    }
    Sync();
    return kept;
}

/// A name under which `Keep` kept the file that is still at the path, or its log: the work of an attempt to replace it
/// that was interrupted.
std::optional<fs::path> SaveFolder::FindKept() const {
    for (const std::string_view ending : {std::string_view(), logEndings[0]}) {
        // Kept by a link, or by a copy of what it holds.
        const fs::path there = Beside(ending);
        struct stat status{};
        if (stat(there.c_str(), &status) != 0 || (status.st_nlink < 2 && status.st_size == 0))
            continue;
        std::error_code unreadable;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, unreadable)) {
            std::string name = entry.path().string();
            if (!name.ends_with(ending))
                continue;
            name.resize(name.size() - ending.size());
            if (!KindOfKept(save, name).empty() && SameFile(entry.path(), there))
                return fs::path(name);
        }
    }
    return std::nullopt;
}

fs::path SaveFolder::FreeName(std::string_view as) const {
    const std::string start = fmt::format("{}.{}", save.string(), as);
    for (int number = 1;; ++number) {
        const fs::path name = number == 1 ? start : fmt::format("{}-{}", start, number);
        if (!Exists(name) &&
            std::ranges::none_of(logEndings, [&](std::string_view ending) { return Exists(WithEnding(name, ending)); }))
            return name;
    }
}

bool SaveFolder::HasStrangeLogs(std::optional<FileId> ownLog) const {
    return std::ranges::any_of(logEndings, [&](std::string_view ending) {
        const fs::path log = Beside(ending);
        return HoldsSomething(log) && FileId::Of(log) != ownLog;
    });
}

void SaveFolder::RemoveLogs() const {
    for (const std::string_view ending : logEndings)
        fs::remove(Beside(ending));
}

void SaveFolder::PutInPlace(const fs::path& fresh) {
    // Each one is kept, empty, or the game's own, whose entries the new save holds. Left there, it would be read
    // into the new save.
    RemoveLogs();
    RenameLasting(fresh, save);
}

/// The name that `Keep` kept a save under, as the player is told it: where only its log was there to keep, the log's.
fs::path SaveFolder::Shown(const fs::path& kept) const {
    if (kept.empty() || Exists(kept))
        return kept;
    for (const std::string_view ending : logEndings)
        if (Exists(WithEnding(kept, ending)))
            return WithEnding(kept, ending);
    return kept;
}

}
