// The real game, run as its own process on a save, and what the save then holds: for the tests that kill it or cut the
// power under it.
#pragma once

#include "engine/storage/StoreBackend.h"

#include <filesystem>
#include <functional>
#include <sys/wait.h>

namespace Testing {

/// A program that lies beside this one in the build.
std::filesystem::path Beside(std::string_view name);

std::filesystem::path ContentFolder();

/// How a launch of the game ended, and what it printed.
struct Ending {
    int status = 0;
    std::string output;

    bool Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
    bool Exited() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

/// How the game is run, beside its save and its frames.
struct RunOptions {
    /// In a window that nobody sees, its frames as long as they take to make, as in play; else headless. A small one,
    /// so that drawing takes about what a frame is given.
    bool inAWindow = false;
    std::string scene;
};

/// Runs the program and the arguments that `words` give, with `environment` added to this program's own. When the
/// program stops itself (SIGSTOP), `whileStopped` runs before it is let go on.
Ending RunProgram(std::vector<std::string> words, const std::vector<std::string>& environment,
                  const std::function<void()>& whileStopped = {});

/// Runs the real game for `frames` on `save`, with `environment` added to this program's own. When the game stops
/// itself (SIGSTOP), `whileStopped` runs before the game is let go on.
Ending RunGame(const std::filesystem::path& save, int frames, const std::vector<std::string>& environment,
               const std::function<void()>& whileStopped = {}, const RunOptions& options = {});

/// Commits `changes` to `backend` as one frame that must not be lost, and returns once they are on the disk.
template <class Backend>
void CommitWhole(Backend& backend, std::span<const Engine::StoreBackend::Change> changes) {
    backend.Save(changes, Engine::StoreBackend::When::Now);
    // A backend that writes behind the frame is waited for.
    if constexpr (requires { backend.Flush(); })
        backend.Flush();
}

/// What a launch finds in the save, read from a copy of it.
Engine::StoreEntries Saved(const std::filesystem::path& save);
/// What a launch finds in the folder, read from a copy of all its files: the save, its log, its copy and what a
/// replacement left. The folder's save is `save.db`.
Engine::StoreEntries SavedIn(const std::filesystem::path& folder);

}
