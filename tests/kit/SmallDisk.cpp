/*
 * Mounts a tmpfs of a given size for one test, and fills and frees it through a single ballast
 * file. When the mount fails, the constructor probes whether `unshare` works here, then runs the
 * current test again in a child whose exit code decides this one's result. An environment variable
 * marks the child, so that a second failure ends there instead of starting yet another process.
 */
#include "kit/SmallDisk.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Testing {

namespace {

const char* const ballast = "ballast";
/// Set in a process that runs a test again in namespaces of its own.
const char* const inOwnNamespaces = "PAVRO_TEST_IN_OWN_NAMESPACES";

/// Once a process has mounts of its own, one that a crashed test leaves behind goes with the process.
void KeepMountsToThisProcess() {
    // Static, so that it happens once however many disks are made. Without MS_PRIVATE, mounts
    // could still spread to the namespace that this one was copied from.
    static const bool kept =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    (void)kept;
}

/// Runs the program and gives its exit code, or -1 when it did not exit by itself.
int Run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::vector<std::string> unshare = {"unshare", "--user", "--map-root-user", "--mount", "--"};

}

SmallDisk::SmallDisk(std::size_t bytes) {
    KeepMountsToThisProcess();
    const std::string options = fmt::format("size={}", bytes);
    mounted = mount("tmpfs", Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (mounted)
        return;
    // Copied before the calls below can change errno.
    const std::string reason = std::strerror(errno);
    if (std::getenv(inOwnNamespaces)) {
        ADD_FAILURE() << "A small disk cannot be mounted even in namespaces of this test's own: " << reason;
        return;
    }
    // Tells namespaces that are refused from a test that fails: either would give a nonzero code.
    std::vector<std::string> probe = unshare;
    probe.emplace_back("true");
    if (Run(probe) != 0) {
        ADD_FAILURE() << "A small disk for this test cannot be mounted (" << reason
                      << "): it takes root, or user namespaces, which this system does not allow.";
        return;
    }

    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::vector<std::string> again = unshare;
    // The link is read here, since in the child it would name `env`.
    again.insert(again.end(),
                 {"env", fmt::format("{}=1", inOwnNamespaces), std::filesystem::read_symlink("/proc/self/exe"),
                  fmt::format("--gtest_filter={}.{}", test.test_suite_name(), test.name())});
    EXPECT_EQ(Run(again), 0) << "the test failed in a process of its own namespaces, above";
}

SmallDisk::~SmallDisk() {
    // Detaching works even while files are open, and comes before `folder` is destroyed.
    if (mounted)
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
    // A failed write halves the size, so the last gaps are tried down to one byte; 1 / 2 = 0 then
    // ends the loop.
    for (std::size_t size = block.size(); size > 0;)
        if (write(file, block.data(), size) < 0)
            size /= 2;
    close(file);
}

void SmallDisk::MakeRoom() {
    std::filesystem::remove(Path() / ballast);
}

}
