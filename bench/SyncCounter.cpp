// Stands between the program and the C library's syncs, as "kit/AllocationCounter.cpp" does for malloc, to count them.
// The libraries that the program loads (SQLite among them) call the program's, which calls the next one: the C
// library's, or that of a library preloaded to slow syncs down.
#include "SyncCounter.h"

#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <fstream>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<std::int64_t> syncs{0};
std::atomic<std::int64_t> frameThreadSyncs{0};
std::atomic<std::int64_t> syncNanoseconds{0};
std::atomic<long> frameThread{0};

long ThisThread() {
    return syscall(SYS_gettid);
}

template <typename Function>
Function* Next(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

template <typename Call>
int Counted(Call call) {
    const auto start = std::chrono::steady_clock::now();
    const int result = call();
    syncNanoseconds +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    ++syncs;
    if (ThisThread() == frameThread)
        ++frameThreadSyncs;
    return result;
}

}

extern "C" {

int fsync(int descriptor) {
    static auto* const next = Next<int(int)>("fsync");
    return Counted([&] { return next(descriptor); });
}

int fdatasync(int descriptor) {
    static auto* const next = Next<int(int)>("fdatasync");
    return Counted([&] { return next(descriptor); });
}

int syncfs(int descriptor) {
    static auto* const next = Next<int(int)>("syncfs");
    return Counted([&] { return next(descriptor); });
}

int sync_file_range(int descriptor, off64_t offset, off64_t bytes, unsigned int flags) {
    static auto* const next = Next<int(int, off64_t, off64_t, unsigned int)>("sync_file_range");
    return Counted([&] { return next(descriptor, offset, bytes, flags); });
}
}

namespace Bench {

Syncs Syncs::SoFar() {
    return {syncs, frameThreadSyncs, static_cast<double>(syncNanoseconds) / 1e9};
}

void Syncs::CountFrameThread() {
    frameThread = ThisThread();
}

Written Written::SoFar() {
    Written written;
    std::ifstream io("/proc/self/io");
    std::string name;
    std::int64_t value = 0;
    while (io >> name >> value) {
        if (name == "wchar:")
            written.chars = value;
        else if (name == "write_bytes:")
            written.bytes = value;
    }
    return written;
}

}
