#include "kit/SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace Testing {

namespace {

const char* const ballast = "ballast";

/// Once a process has mounts of its own, one that a crashed test leaves behind goes with the process.
void KeepMountsToThisProcess() {
    static const bool kept =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    (void)kept;
}

}

SmallDisk::SmallDisk(std::size_t bytes) {
    KeepMountsToThisProcess();
    const std::string options = fmt::format("size={}", bytes);
    if (mount("tmpfs", Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        refusal =
            fmt::format("A small disk for this test cannot be mounted ({}); it needs root.", std::strerror(errno));
}

SmallDisk::~SmallDisk() {
    if (refusal.empty())
        umount2(Path().c_str(), MNT_DETACH);
}

std::size_t SmallDisk::FreeBytes() const {
    struct statvfs disk{};
    statvfs(Path().c_str(), &disk);
    return disk.f_bavail * disk.f_frsize;
}

void SmallDisk::Fill() {
    const int file = open((Path() / ballast).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (file < 0)
        throw std::runtime_error(fmt::format("Cannot fill the small disk: {}", std::strerror(errno)));
    const std::vector<char> block(4096);
    for (std::size_t size = block.size(); size > 0;)
        if (write(file, block.data(), size) < 0)
            size /= 2;
    close(file);
}

void SmallDisk::MakeRoom() {
    std::filesystem::remove(Path() / ballast);
}

}
