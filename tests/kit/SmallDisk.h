#pragma once

#include "kit/Files.h"

#include <optional>

namespace Testing {

/// A disk of its own, of a few bytes, that a test can fill: a tmpfs mounted in a temporary folder for as long as this
/// lives.
///
/// Mounting one takes root. Anyone else may mount one as the root of user and mount namespaces of their own, which a
/// process can enter only while it has one thread; so without root the current test is run again, from its start, in a
/// new process that `unshare` puts in namespaces of its own. Such a test begins with
///
///     SmallDisk disk(1 << 20);
///     if (!disk.Mounted())
///         return;
///
/// and has the other process's result. Where neither is allowed, the test fails and says why: a test that cannot have
/// its disk proves nothing, and is not passed over in silence.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    /// False when the test was run again in a process that could mount the disk, or failed for want of one: this
    /// process should then go no further.
    bool Mounted() const { return mounted; }
    const std::filesystem::path& Path() const { return folder.Path(); }
    std::size_t FreeBytes() const;

    /// Takes up every byte that is left, with a file of its own.
    void Fill();
    /// Gives back what `Fill` took.
    void MakeRoom();

private:
    TemporaryFolder folder;
    bool mounted = false;
};

}
