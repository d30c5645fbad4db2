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
///     if (disk.RanElsewhere())
///         return;
///
/// and has the other process's result. Only where neither is allowed does `Refusal` say why there is no disk, and the
/// test should skip.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    /// True when the test was run again in a process that could mount the disk, and this one should go no further.
    bool RanElsewhere() const { return ranElsewhere; }
    /// Empty once it is mounted, or the test ran elsewhere.
    const std::string& Refusal() const { return refusal; }
    const std::filesystem::path& Path() const { return folder.Path(); }
    std::size_t FreeBytes() const;

    /// Takes up every byte that is left, with a file of its own.
    void Fill();
    /// Gives back what `Fill` took.
    void MakeRoom();

private:
    TemporaryFolder folder;
    bool mounted = false;
    bool ranElsewhere = false;
    std::string refusal;
};

}
