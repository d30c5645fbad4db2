// Preloaded into a program (LD_PRELOAD), this cuts the power under it at one of the syncs that it makes in one folder:
// every write that a sync had not yet made durable is lost, and the program dies. It is not part of the game.
//
// PAVRO_CUT_FOLDER  the folder, as `realpath` gives it. Syncs of anything else are not counted.
// PAVRO_CUT_AT      the sync, counted from 1, at which the power goes, before that sync is done. Without it, it runs
// on. PAVRO_CUT_TRACE   a file to which each counted sync is added as a line: its number, its name and its path.
// PAVRO_CUT_BEFORE  a folder into which the files are copied as they were just before the cut, as a kill would have
//                   left them, for a test to tell what the cut cost beyond what a kill costs.
//
// What a disk keeps through a power cut is taken at its least, as POSIX promises it: the bytes and the size of a file
// as its last fsync or fdatasync left them (as they were at the start, for a file that was there then, or nothing, for
// a new one), and the names in the folder as its last sync left them: a file created, renamed, linked or removed since
// then is back as it was. syncfs makes all of it durable; sync_file_range makes nothing durable, and is not counted.
// Files opened with O_SYNC or O_DSYNC, and folders inside the folder, are not followed: a folder that was not there at
// the last sync of the folder is removed, and the others are left as they are.
//
// At the cut, the thread that syncs puts the folder back as the disk would have kept it and sends the program SIGKILL;
// the program's other threads are not stopped for it, which is sound for a program that touches the folder from one
// thread at a time.

// Its functions have the C library's names, which the library's inline checks would take.
#undef _FORTIFY_SOURCE

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// A file as the disk knows it, whatever names it has.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    /// The number of a file that is gone is given to a later one: when each was made tells them apart.
    std::int64_t bornSeconds = 0;
    std::uint32_t bornNanoseconds = 0;

    auto operator<=>(const FileId&) const = default;
};

/// The file that `path` names from the folder open as `directory` (or, with AT_EMPTY_PATH and "", the file open as
/// `directory` itself), and its kind.
std::optional<std::pair<FileId, mode_t>> Look(int directory, const char* path, int flags) {
    struct statx status{};
    if (statx(directory, path, flags, STATX_TYPE | STATX_INO | STATX_BTIME, &status) != 0)
        return std::nullopt;
    FileId id{makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino};
    if (status.stx_mask & STATX_BTIME) {
        id.bornSeconds = status.stx_btime.tv_sec;
        id.bornNanoseconds = status.stx_btime.tv_nsec;
    }
    return std::pair(id, mode_t{status.stx_mode});
}

template <typename Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

std::string ReadAll(int descriptor) {
    std::string bytes;
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t read = pread(descriptor, buffer, sizeof buffer, at);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(read));
        at += read;
    }
}

bool WriteAll(const fs::path& path, const std::string& bytes) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            close(descriptor);
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    close(descriptor);
    return true;
}

/// What the disk holds for sure, and the cut.
class Durable {
public:
    Durable() {
        const char* chosen = std::getenv("PAVRO_CUT_FOLDER");
        if (!chosen || !*chosen)
            return;
        folder = chosen;
        if (const char* at = std::getenv("PAVRO_CUT_AT"))
            cutAt = std::strtol(at, nullptr, 10);
        if (const char* file = std::getenv("PAVRO_CUT_TRACE"))
            trace = file;
        if (const char* before = std::getenv("PAVRO_CUT_BEFORE"))
            copyBefore = before;
        if (const auto found = Look(AT_FDCWD, folder.c_str(), 0))
            folderId = found->first;
        // What was there at the start had all the time that it needed to reach the disk.
        TakeNames();
        for (const auto& [name, id] : names) {
            const int descriptor = open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
            if (descriptor >= 0) {
                contents[id] = ReadAll(descriptor);
                close(descriptor);
            }
        }
    }

    /// Before the sync of `descriptor`: counts it, and cuts the power at the one that was asked.
    void BeforeSync(const char* call, int descriptor, bool everything) {
        if (folder.empty())
            return;
        const std::lock_guard lock(mutex);
        const std::optional<What> what = everything ? What{.path = folder} : Classify(descriptor);
        if (!what)
            return;
        const long number = ++syncs;
        Trace(number, call, what->path);
        if (number == cutAt)
            Cut();
    }

    /// After a sync that succeeded: what it made durable.
    void AfterSync(int descriptor, bool everything) {
        if (folder.empty())
            return;
        const std::lock_guard lock(mutex);
        const std::optional<What> what = everything ? What{.path = folder} : Classify(descriptor);
        if (!what)
            return;
        if (everything) {
            TakeNames();
            for (const auto& [name, id] : names) {
                const int file = open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
                if (file >= 0) {
                    contents[id] = ReadAll(file);
                    close(file);
                }
            }
        } else if (what->isFolder) {
            TakeNames();
        } else if (what->isFile) {
            // Read through the descriptor's own link, which reaches the file also when it has no name any more.
            const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
            const int file = open(link.c_str(), O_RDONLY | O_CLOEXEC);
            if (file >= 0) {
                contents[what->id] = ReadAll(file);
                close(file);
            }
        }
    }

    bool IsSyncfsOfTheFolder(int descriptor) const {
        struct stat status{};
        return !folder.empty() && fstat(descriptor, &status) == 0 && status.st_dev == folderId.device;
    }

private:
    struct What {
        std::string path;
        FileId id;
        bool isFolder = false;
        bool isFile = false;
    };

    std::optional<What> Classify(int descriptor) const {
        const auto found = Look(descriptor, "", AT_EMPTY_PATH);
        if (!found)
            return std::nullopt;
        const mode_t mode = found->second;
        What what{.id = found->first};
        if (S_ISDIR(mode) && what.id == folderId) {
            what.isFolder = true;
            what.path = folder;
            return what;
        }
        char path[PATH_MAX];
        const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
        const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
        path[length < 0 ? 0 : length] = '\0';
        what.path = path;
        const std::string prefix = folder.string() + "/";
        const bool inside = what.path.starts_with(prefix);
        if (!inside && !contents.contains(what.id))
            return std::nullopt;
        what.isFile = S_ISREG(mode) && (inside ? what.path.find('/', prefix.size()) == std::string::npos : true);
        return what;
    }

    /// The names in the folder now are those that the disk keeps.
    void TakeNames() {
        names.clear();
        folders.clear();
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            const auto found = Look(AT_FDCWD, entry.path().c_str(), AT_SYMLINK_NOFOLLOW);
            if (!found)
                continue;
            const std::string name = entry.path().filename();
            if (S_ISDIR(found->second))
                folders.push_back(name);
            else if (S_ISREG(found->second))
                names.emplace(name, found->first);
        }
    }

    void Trace(long number, const char* call, const std::string& path) const {
        if (trace.empty())
            return;
        const std::string line = std::to_string(number) + " " + call + " " + path + "\n";
        const int descriptor = open(trace.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor >= 0) {
            [[maybe_unused]] const ssize_t written = write(descriptor, line.data(), line.size());
            close(descriptor);
        }
    }

    /// Puts the folder back as the disk kept it, and ends the program as the power cut would.
    [[noreturn]] void Cut() const {
        std::error_code error;
        if (!copyBefore.empty()) {
            fs::create_directories(copyBefore, error);
            for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
                if (entry.is_regular_file(error))
                    fs::copy_file(entry.path(), copyBefore / entry.path().filename(),
                                  fs::copy_options::overwrite_existing, error);
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename();
            const bool kept = names.contains(name) || std::ranges::find(folders, name) != folders.end();
            if (!kept)
                fs::remove_all(entry.path(), error);
        }
        // Each file once, under its first name, and linked under the others.
        std::map<FileId, fs::path> written;
        for (const auto& [name, id] : names) {
            const fs::path path = folder / name;
            if (const auto first = written.find(id); first != written.end()) {
                fs::remove(path, error);
                fs::create_hard_link(first->second, path, error);
                continue;
            }
            const auto content = contents.find(id);
            const fs::path fresh = folder / (name + ".power-cut");
            WriteAll(fresh, content == contents.end() ? std::string() : content->second);
            fs::rename(fresh, path, error);
            written.emplace(id, path);
        }
        for (const std::string& name : folders)
            fs::create_directory(folder / name, error);
        syscall(SYS_kill, getpid(), SIGKILL);
        for (;;)
            pause();
    }

    fs::path folder;
    FileId folderId;
    long cutAt = 0;
    fs::path trace;
    fs::path copyBefore;
    long syncs = 0;
    /// The names of the folder, and the files that they stand for, as of its last sync.
    std::map<std::string, FileId> names;
    std::vector<std::string> folders;
    /// What each file held at its last sync.
    std::map<FileId, std::string> contents;
    std::mutex mutex;
};

Durable& TheDisk() {
    static Durable disk;
    return disk;
}

// Read before the program's first call, while the folder is as the test left it.
[[gnu::constructor]] void TakeTheStart() {
    TheDisk();
}

template <typename Call>
int Synced(const char* name, int descriptor, bool everything, Call call) {
    TheDisk().BeforeSync(name, descriptor, everything);
    const int result = call();
    if (result == 0)
        TheDisk().AfterSync(descriptor, everything);
    return result;
}

}

extern "C" {

int fsync(int descriptor) {
    static auto* const real = Real<int(int)>("fsync");
    return Synced("fsync", descriptor, false, [&] { return real(descriptor); });
}

int fdatasync(int descriptor) {
    static auto* const real = Real<int(int)>("fdatasync");
    return Synced("fdatasync", descriptor, false, [&] { return real(descriptor); });
}

int syncfs(int descriptor) {
    static auto* const real = Real<int(int)>("syncfs");
    if (!TheDisk().IsSyncfsOfTheFolder(descriptor))
        return real(descriptor);
    return Synced("syncfs", descriptor, true, [&] { return real(descriptor); });
}
}
