#pragma once

#include "engine/device/Screen.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "kit/Files.h"
#include "play/Survivor.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {

/// The survivor game on a save file of its own, which the test ends either as the player closes the window (the
/// launch's end) or with a kill, which leaves the save as the last frame committed it. These tests are about what the
/// game keeps of a moment, not about what the save's writer had yet to write at it: their kills come once all that the
/// frames committed is on the disk (`Store::Flush`).
class OnDisk {
public:
    explicit OnDisk(Engine::Vec2Int screen = {540, 960}) : screen(screen) {}

    std::unique_ptr<Survivor> Launch(std::string scene = {}) const {
        auto game = std::make_unique<Survivor>(std::move(scene), 1, [this] {
            Engine::Screen::SetSize(screen.x, screen.y);
            Engine::Store::Open(Engine::OpenSaveFile(save));
        });
        game->AllowErrors("Leveled up multiple times");
        return game;
    }

    /// Launches the game in a process of its own, plays `untilThere` and kills the process with SIGKILL where that
    /// stops, without a frame more, once the frames' commits are on the disk. Gives what `untilThere` gave: whether it
    /// got there.
    [[nodiscard]] bool KillAfter(const std::function<bool(Survivor&)>& untilThere, std::string scene = {}) const {
        int told[2];
        if (pipe(told) != 0)
            return false;
        const pid_t child = fork();
        if (child < 0)
            return false;
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            char there = 0;
            try {
                const auto game = Launch(std::move(scene));
                there = untilThere(*game) ? 1 : 0;
                Engine::Store::Flush();
            } catch (const std::exception& problem) {
                fmt::print(stderr, "{}\n", problem.what());
            }
            [[maybe_unused]] const auto written = write(told[1], &there, 1);
            while (true)
                pause();
        }

        close(told[1]);
        char there = 0;
        const bool heard = read(told[0], &there, 1) == 1;
        close(told[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        return heard && there == 1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    /// Puts in the other's folder what this one's files hold once the frames' commits are written. Between two frames
    /// of a game that plays on this save, that is what a kill at that moment would leave, once the writer has written
    /// all that waits, and nothing is written until the next frame. The game's lock and SQLite's index of the log stay
    /// behind.
    void CopyInto(const OnDisk& other) const {
        Engine::Store::Flush();
        for (const auto& file : std::filesystem::directory_iterator(folder.Path()))
            if (file.is_regular_file() && !file.path().string().ends_with("-shm"))
                std::filesystem::copy_file(file.path(), other.folder.Path() / file.path().filename());
    }

    /// A save of its own, as a kill now would leave this one.
    [[nodiscard]] std::unique_ptr<OnDisk> AsKilledNow() const {
        auto copy = std::make_unique<OnDisk>(screen);
        CopyInto(*copy);
        return copy;
    }

private:
    Engine::Vec2Int screen;
    TemporaryFolder folder;
    std::filesystem::path save = folder.Path() / "save.db";
};

}
