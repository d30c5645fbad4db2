// Preloaded into a program (LD_PRELOAD), this makes every sync of a file take longer, as on a slow phone's flash: each
// call of fsync, fdatasync, syncfs and sync_file_range waits, then does what it was asked. It is not part of the game.
//
// PAVRO_SYNC_MILLISECONDS   how long each sync waits, in milliseconds (50 without it).
//
// A program that measures its own syncs may stand between its libraries and these: its calls come here next.

// Its functions have the C library's names, which the library's inline checks would take.
#undef _FORTIFY_SOURCE

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

long Nanoseconds() {
    static const long nanoseconds = [] {
        const char* milliseconds = std::getenv("PAVRO_SYNC_MILLISECONDS");
        return (milliseconds ? std::strtol(milliseconds, nullptr, 10) : 50) * 1'000'000L;
    }();
    return nanoseconds;
}

/// Sleeps through signals, so that every sync waits its whole time.
void Wait() {
    const int saved = errno;
    timespec left{Nanoseconds() / 1'000'000'000L, Nanoseconds() % 1'000'000'000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    errno = saved;
}

template <typename Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}

extern "C" {

int fsync(int descriptor) {
    static auto* const real = Real<int(int)>("fsync");
    Wait();
    return real(descriptor);
}

int fdatasync(int descriptor) {
    static auto* const real = Real<int(int)>("fdatasync");
    Wait();
    return real(descriptor);
}

int syncfs(int descriptor) {
    static auto* const real = Real<int(int)>("syncfs");
    Wait();
    return real(descriptor);
}

int sync_file_range(int descriptor, off64_t offset, off64_t bytes, unsigned int flags) {
    static auto* const real = Real<int(int, off64_t, off64_t, unsigned int)>("sync_file_range");
    Wait();
    return real(descriptor, offset, bytes, flags);
}
}
