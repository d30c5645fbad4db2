// What the game has shown the player as a frame ends, for the tests that end it at a random moment or cut the power
// under it, and judge the save by it: the puzzle section's clock, and the draws of the wheel.
#pragma once

#include "engine/storage/SaveWriter.h"
#include "engine/storage/StoreBackend.h"
#include "play/Game.h"

#include <chrono>
#include <functional>

namespace Testing {

/// The play that a kill or a power cut may cost, in seconds: what waits on the save's writer to be merged, and the time
/// that its transaction, the writer's waking and a late frame or two take on a busy machine.
inline constexpr double aboutASecond = std::chrono::duration<double>(Engine::SaveWriter::mergeFor).count() + 0.25;

/// What the game had shown as a frame ended. Plain data, to be written where it outlives the game.
struct Shown {
    int frames = 0;
    /// The puzzle section's clock, in seconds.
    double clock = 0;
    /// The wheel's last draw: how many there were, the slot that it owes, and the free spins that it left.
    int draws = 0;
    int drawnSlot = -1;
    int spinsLeft = -1;
    /// Whether the disc has stopped on the last draw's prize, and the screen shows it.
    bool prizeShown = false;

    /// Takes in what the frame that just ended showed.
    void Record();
};

/// Steps `game` in real time from now on, each frame begun 1/60 s after the last as a window's are (or at once after
/// one that took longer), and calls `shown` with what each frame showed.
void PlayInRealTime(TestApp& game, std::function<void(const Shown&)> shown);

/// The first section of the puzzle on the save file `save`, to be left alone.
std::unique_ptr<Game> LaunchThePuzzle(const std::filesystem::path& save);
/// The home screen on the save file `save`, with its wall clock set.
std::unique_ptr<Game> LaunchAtHome(const std::filesystem::path& save);
/// Opens the wheel and spins it three times, claiming each prize.
void SpinTheWheel(Game& game);

/// The puzzle section's clock that `entries` hold, in seconds; 0 without a section.
double SectionClockIn(const Engine::StoreEntries& entries);

/// What is wrong with the wheel in the save `entries` that the game left after it showed `shown`, or nothing: the last
/// draw is kept, owed or paid, once its prize has been shown; before that it may be lost whole, the spin not spent, but
/// it is never kept in part, nor changed. The frame that the game was ending may have drawn the next one.
std::optional<std::string> WheelFault(const Shown& shown, const Engine::StoreEntries& entries);

}
