// Preloaded into a program (LD_PRELOAD), this stands between it and the C library, so that a test can kill the program
// at each call that creates, moves, links, removes, truncates or syncs a file in one folder: one program per call, the
// first killed at the first such call, the next at the second, and so on. It is not part of the game.
//
// PAVRO_KILL_FOLDER   the folder, as `realpath` gives it. Calls on anything else are not counted.
// PAVRO_KILL_AT       the call, counted from 1, before which the program sends itself SIGKILL. Without it, it runs on.
// PAVRO_KILL_TRACE    a file to which each counted call is added as a line: its number, its name and its path.
// PAVRO_KILL_STOP_IN  a folder at whose first file opened the program stops itself (SIGSTOP), once, for the test to
//                     change the save while the program waits, and to let it go on with SIGCONT.
//
// A counted call is one that changes what the folder holds, or how much of it would outlive a crash: open with O_CREAT
// or O_TRUNC, creat, fopen for writing, rename, link, symlink, unlink, remove, mkdir, rmdir, truncate, and fsync,
// fdatasync, syncfs and sync_file_range on a file or on the folder itself. Writes into a file that is already open are
// not counted: what they leave is what any of the counted calls after them finds.

// Its functions have the C library's names, which the library's inline checks would take.
#undef _FORTIFY_SOURCE

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Settings {
    const char* folder = nullptr;
    std::size_t folderLength = 0;
    long killAt = 0;
    const char* trace = nullptr;
    const char* stopIn = nullptr;
    std::size_t stopInLength = 0;

    Settings() {
        folder = std::getenv("PAVRO_KILL_FOLDER");
        folderLength = folder ? std::strlen(folder) : 0;
        if (const char* at = std::getenv("PAVRO_KILL_AT"))
            killAt = std::strtol(at, nullptr, 10);
        trace = std::getenv("PAVRO_KILL_TRACE");
        stopIn = std::getenv("PAVRO_KILL_STOP_IN");
        stopInLength = stopIn ? std::strlen(stopIn) : 0;
    }
};

const Settings& TheSettings() {
    static const Settings settings;
    return settings;
}

std::atomic<long> calls{0};
std::atomic<bool> stopped{false};

bool IsWithin(const char* path, const char* folder, std::size_t length) {
    return folder && length > 0 && std::strncmp(path, folder, length) == 0 &&
           (path[length] == '\0' || path[length] == '/');
}

/// The absolute path of `path`, as seen from the folder open as `directory`, in `buffer`; empty when it is unknown.
const char* Resolve(int directory, const char* path, char (&buffer)[PATH_MAX]) {
    buffer[0] = '\0';
    if (!path)
        return buffer;
    if (path[0] == '/')
        return path;
    char base[PATH_MAX];
    if (directory == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return buffer;
    } else {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", directory);
        const ssize_t length = readlink(link, base, sizeof base - 1);
        if (length < 0)
            return buffer;
        base[length] = '\0';
    }
    std::snprintf(buffer, sizeof buffer, "%s/%s", base, path);
    return buffer;
}

/// The path of the open file, or of the folder, that `descriptor` stands for.
const char* PathOf(int descriptor, char (&buffer)[PATH_MAX]) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, buffer, sizeof buffer - 1);
    buffer[length < 0 ? 0 : length] = '\0';
    return buffer;
}

/// Written with system calls, which this library does not stand between.
void Trace(long number, const char* call, const char* path, const char* other) {
    const char* file = TheSettings().trace;
    if (!file)
        return;
    char line[2 * PATH_MAX + 64];
    const int length =
        std::snprintf(line, sizeof line, "%ld %s %s%s%s\n", number, call, path, other ? " " : "", other ? other : "");
    const int saved = errno;
    const long descriptor = syscall(SYS_openat, AT_FDCWD, file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor >= 0) {
        syscall(SYS_write, descriptor, line, length > 0 && length < int(sizeof line) ? length : 0);
        syscall(SYS_close, descriptor);
    }
    errno = saved;
}

/// Counts a call on `path` (and, for a move or a link, `other`), and kills the program before the one that it was told.
void Count(const char* call, const char* path, const char* other = nullptr) {
    const Settings& settings = TheSettings();
    if (!IsWithin(path, settings.folder, settings.folderLength) &&
        !(other && IsWithin(other, settings.folder, settings.folderLength)))
        return;
    const long number = ++calls;
    Trace(number, call, path, other);
    if (number == settings.killAt) {
        syscall(SYS_kill, getpid(), SIGKILL);
        for (;;)
            pause();
    }
}

/// Stops the program at the first file that it opens in the folder `PAVRO_KILL_STOP_IN`.
void MaybeStop(const char* path) {
    const Settings& settings = TheSettings();
    if (IsWithin(path, settings.stopIn, settings.stopInLength) && !stopped.exchange(true)) {
        const int saved = errno;
        syscall(SYS_kill, getpid(), SIGSTOP);
        errno = saved;
    }
}

template <typename Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

#define PAVRO_REAL(name) static auto* const real = Real<decltype(::name)>(#name)

bool Creates(int flags) {
    return (flags & (O_CREAT | O_TRUNC)) != 0;
}

// Only these flags carry a mode.
bool TakesMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

void OnOpen(const char* call, int directory, const char* path, int flags) {
    char buffer[PATH_MAX];
    const char* absolute = Resolve(directory, path, buffer);
    MaybeStop(absolute);
    if (Creates(flags))
        Count(call, absolute);
}

void OnPath(const char* call, int directory, const char* path) {
    char buffer[PATH_MAX];
    Count(call, Resolve(directory, path, buffer));
}

void OnPaths(const char* call, int fromDirectory, const char* from, int toDirectory, const char* to) {
    char fromBuffer[PATH_MAX], toBuffer[PATH_MAX];
    Count(call, Resolve(fromDirectory, from, fromBuffer), Resolve(toDirectory, to, toBuffer));
}

void OnDescriptor(const char* call, int descriptor) {
    char buffer[PATH_MAX];
    Count(call, PathOf(descriptor, buffer));
}

}

extern "C" {

#define PAVRO_OPEN(name)                                                                                               \
    int name(const char* path, int flags, ...) {                                                                       \
        mode_t mode = 0;                                                                                               \
        if (TakesMode(flags)) {                                                                                        \
            va_list arguments;                                                                                         \
            va_start(arguments, flags);                                                                                \
            mode = va_arg(arguments, mode_t);                                                                          \
            va_end(arguments);                                                                                         \
        }                                                                                                              \
        OnOpen(#name, AT_FDCWD, path, flags);                                                                          \
        static auto* const real = Real<int(const char*, int, ...)>(#name);                                             \
        return real(path, flags, mode);                                                                                \
    }
PAVRO_OPEN(open)
PAVRO_OPEN(open64)

#define PAVRO_OPENAT(name)                                                                                             \
    int name(int directory, const char* path, int flags, ...) {                                                        \
        mode_t mode = 0;                                                                                               \
        if (TakesMode(flags)) {                                                                                        \
            va_list arguments;                                                                                         \
            va_start(arguments, flags);                                                                                \
            mode = va_arg(arguments, mode_t);                                                                          \
            va_end(arguments);                                                                                         \
        }                                                                                                              \
        OnOpen(#name, directory, path, flags);                                                                         \
        static auto* const real = Real<int(int, const char*, int, ...)>(#name);                                        \
        return real(directory, path, flags, mode);                                                                     \
    }
PAVRO_OPENAT(openat)
PAVRO_OPENAT(openat64)

// What a program built with _FORTIFY_SOURCE calls for an open without a mode.
int __open_2(const char* path, int flags) {
    OnOpen("open", AT_FDCWD, path, flags);
    static auto* const real = Real<int(const char*, int)>("__open_2");
    return real(path, flags);
}

int __open64_2(const char* path, int flags) {
    OnOpen("open64", AT_FDCWD, path, flags);
    static auto* const real = Real<int(const char*, int)>("__open64_2");
    return real(path, flags);
}

int __openat_2(int directory, const char* path, int flags) {
    OnOpen("openat", directory, path, flags);
    static auto* const real = Real<int(int, const char*, int)>("__openat_2");
    return real(directory, path, flags);
}

int __openat64_2(int directory, const char* path, int flags) {
    OnOpen("openat64", directory, path, flags);
    static auto* const real = Real<int(int, const char*, int)>("__openat64_2");
    return real(directory, path, flags);
}

int creat(const char* path, mode_t mode) {
    OnOpen("creat", AT_FDCWD, path, O_CREAT | O_TRUNC);
    PAVRO_REAL(creat);
    return real(path, mode);
}

int creat64(const char* path, mode_t mode) {
    OnOpen("creat64", AT_FDCWD, path, O_CREAT | O_TRUNC);
    static auto* const real = Real<int(const char*, mode_t)>("creat64");
    return real(path, mode);
}

// "r" and "r+" create nothing; "w" and "a" create, and "w" truncates.
FILE* fopen(const char* path, const char* mode) {
    OnOpen("fopen", AT_FDCWD, path, mode && mode[0] != 'r' ? O_CREAT : 0);
    PAVRO_REAL(fopen);
    return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    OnOpen("fopen64", AT_FDCWD, path, mode && mode[0] != 'r' ? O_CREAT : 0);
    static auto* const real = Real<FILE*(const char*, const char*)>("fopen64");
    return real(path, mode);
}

int rename(const char* from, const char* to) {
    OnPaths("rename", AT_FDCWD, from, AT_FDCWD, to);
    PAVRO_REAL(rename);
    return real(from, to);
}

int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
    OnPaths("renameat", fromDirectory, from, toDirectory, to);
    PAVRO_REAL(renameat);
    return real(fromDirectory, from, toDirectory, to);
}

int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to, unsigned int flags) {
    OnPaths("renameat2", fromDirectory, from, toDirectory, to);
    PAVRO_REAL(renameat2);
    return real(fromDirectory, from, toDirectory, to, flags);
}

int link(const char* from, const char* to) {
    OnPaths("link", AT_FDCWD, from, AT_FDCWD, to);
    PAVRO_REAL(link);
    return real(from, to);
}

int linkat(int fromDirectory, const char* from, int toDirectory, const char* to, int flags) {
    OnPaths("linkat", fromDirectory, from, toDirectory, to);
    PAVRO_REAL(linkat);
    return real(fromDirectory, from, toDirectory, to, flags);
}

int symlink(const char* target, const char* path) {
    OnPath("symlink", AT_FDCWD, path);
    PAVRO_REAL(symlink);
    return real(target, path);
}

int symlinkat(const char* target, int directory, const char* path) {
    OnPath("symlinkat", directory, path);
    PAVRO_REAL(symlinkat);
    return real(target, directory, path);
}

int unlink(const char* path) {
    OnPath("unlink", AT_FDCWD, path);
    PAVRO_REAL(unlink);
    return real(path);
}

int unlinkat(int directory, const char* path, int flags) {
    OnPath("unlinkat", directory, path);
    PAVRO_REAL(unlinkat);
    return real(directory, path, flags);
}

// The C library's own remove calls unlink or rmdir inside itself, where this library does not see it.
int remove(const char* path) {
    OnPath("remove", AT_FDCWD, path);
    PAVRO_REAL(remove);
    return real(path);
}

int rmdir(const char* path) {
    OnPath("rmdir", AT_FDCWD, path);
    PAVRO_REAL(rmdir);
    return real(path);
}

int mkdir(const char* path, mode_t mode) {
    OnPath("mkdir", AT_FDCWD, path);
    PAVRO_REAL(mkdir);
    return real(path, mode);
}

int mkdirat(int directory, const char* path, mode_t mode) {
    OnPath("mkdirat", directory, path);
    PAVRO_REAL(mkdirat);
    return real(directory, path, mode);
}

int truncate(const char* path, off_t length) {
    OnPath("truncate", AT_FDCWD, path);
    PAVRO_REAL(truncate);
    return real(path, length);
}

int truncate64(const char* path, off64_t length) {
    OnPath("truncate64", AT_FDCWD, path);
    PAVRO_REAL(truncate64);
    return real(path, length);
}

int ftruncate(int descriptor, off_t length) {
    OnDescriptor("ftruncate", descriptor);
    PAVRO_REAL(ftruncate);
    return real(descriptor, length);
}

int ftruncate64(int descriptor, off64_t length) {
    OnDescriptor("ftruncate64", descriptor);
    PAVRO_REAL(ftruncate64);
    return real(descriptor, length);
}

int fsync(int descriptor) {
    OnDescriptor("fsync", descriptor);
    PAVRO_REAL(fsync);
    return real(descriptor);
}

int fdatasync(int descriptor) {
    OnDescriptor("fdatasync", descriptor);
    PAVRO_REAL(fdatasync);
    return real(descriptor);
}

int syncfs(int descriptor) {
    OnDescriptor("syncfs", descriptor);
    PAVRO_REAL(syncfs);
    return real(descriptor);
}

int sync_file_range(int descriptor, off64_t offset, off64_t bytes, unsigned int flags) {
    OnDescriptor("sync_file_range", descriptor);
    PAVRO_REAL(sync_file_range);
    return real(descriptor, offset, bytes, flags);
}
}
