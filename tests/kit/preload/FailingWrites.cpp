// Preloaded into a program (LD_PRELOAD), this makes a disk fail under it as it runs: every write, truncation and sync
// of a file in one folder that a thread other than the program's first makes fails with EIO, and changes nothing. The
// launch opens its save on the first thread, as usual; from the first frame to the close only the save's writer writes
// it, and nothing that it writes gets there. It is not part of the game.
//
// PAVRO_FAIL_FOLDER   the folder, as `realpath` gives it. Calls on anything else go through.

// Its functions have the C library's names, which the library's inline checks would take.
#undef _FORTIFY_SOURCE

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

template <typename Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

#define PAVRO_REAL(name) static auto* const real = Real<decltype(::name)>(#name)

/// True when the call should fail, with errno set for it.
bool Fails(int descriptor) {
    static const char* const folder = std::getenv("PAVRO_FAIL_FOLDER");
    static const std::size_t length = folder ? std::strlen(folder) : 0;
    if (!folder || gettid() == getpid())
        return false;
    char link[64];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t size = readlink(link, path, sizeof path - 1);
    if (size < 0)
        return false;
    path[size] = '\0';
    if (std::strncmp(path, folder, length) != 0 || (path[length] != '/' && path[length] != '\0'))
        return false;
    errno = EIO;
    return true;
}

}

extern "C" {

ssize_t write(int descriptor, const void* bytes, size_t count) {
    PAVRO_REAL(write);
    return Fails(descriptor) ? -1 : real(descriptor, bytes, count);
}

ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
    PAVRO_REAL(pwrite);
    return Fails(descriptor) ? -1 : real(descriptor, bytes, count, offset);
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset) {
    PAVRO_REAL(pwrite64);
    return Fails(descriptor) ? -1 : real(descriptor, bytes, count, offset);
}

ssize_t writev(int descriptor, const iovec* vectors, int count) {
    PAVRO_REAL(writev);
    return Fails(descriptor) ? -1 : real(descriptor, vectors, count);
}

int ftruncate(int descriptor, off_t length) {
    PAVRO_REAL(ftruncate);
    return Fails(descriptor) ? -1 : real(descriptor, length);
}

int ftruncate64(int descriptor, off64_t length) {
    PAVRO_REAL(ftruncate64);
    return Fails(descriptor) ? -1 : real(descriptor, length);
}

int fsync(int descriptor) {
    PAVRO_REAL(fsync);
    return Fails(descriptor) ? -1 : real(descriptor);
}

int fdatasync(int descriptor) {
    PAVRO_REAL(fdatasync);
    return Fails(descriptor) ? -1 : real(descriptor);
}
}
