#pragma once

#include "kit/Files.h"

#include <optional>

namespace Testing {

/// A disk of its own, of a few bytes, that a test can fill: a tmpfs mounted in a temporary folder for as long as this
/// lives. Mounting one takes root; without it, `Refusal` says why there is none, and the test should skip.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    /// Empty once it is mounted.
    const std::string& Refusal() const { return refusal; }
    const std::filesystem::path& Path() const { return folder.Path(); }
    std::size_t FreeBytes() const;

    /// Takes up every byte that is left, with a file of its own.
    void Fill();
    /// Gives back what `Fill` took.
    void MakeRoom();

private:
    TemporaryFolder folder;
    std::string refusal;
};

}
