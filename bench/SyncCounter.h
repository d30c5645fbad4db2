#pragma once

#include <cstdint>

namespace Bench {

/// The syncs that this process has asked of the disk since it started (fsync, fdatasync, syncfs and
/// sync_file_range), counted where the program calls them, whichever thread does.
struct Syncs {
    std::int64_t all = 0;
    /// Of those, the ones made on the thread that counted them first: the frame's, in a benchmark that plays.
    std::int64_t onFrameThread = 0;
    /// What they waited for the disk, in all.
    double seconds = 0;

    static Syncs SoFar();
    /// From now on, `onFrameThread` counts the calls of the calling thread.
    static void CountFrameThread();

    Syncs operator-(const Syncs& earlier) const {
        return {all - earlier.all, onFrameThread - earlier.onFrameThread, seconds - earlier.seconds};
    }
};

/// What the process has written since it started, as the kernel counts it (`/proc/self/io`): `chars`, what it handed
/// to `write` and its kin; `bytes`, what of that it caused to be sent to the disk, counted as pages are dirtied, so
/// that a page written again before it reached the disk counts again.
struct Written {
    std::int64_t chars = 0;
    std::int64_t bytes = 0;

    static Written SoFar();

    Written operator-(const Written& earlier) const { return {chars - earlier.chars, bytes - earlier.bytes}; }
};

}
