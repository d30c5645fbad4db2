// What a run of the survivor game has shown, frame by frame, for the tests that end it at a random moment of a wave or
// cut the power under it, and judge the save that the relaunch finds by it.
#pragma once

#include "engine/storage/StoreBackend.h"
#include "play/stress/Shown.h"

#include <filesystem>

namespace Testing {

/// What the game is doing as a frame ends, for a test that waits for a moment to kill it at. Plain data, to be written
/// where it outlives the game.
struct WaveMoment {
    int frames = 0;
    /// Whether a wave's stretch is open, and how many have begun and ended: a stretch's start and end as waves go.
    bool inStretch = false;
    int stretchesBegun = 0;
    int stretchesEnded = 0;
    /// Whether a perk offer is on the screen.
    bool offerShown = false;
};

/// Plays a run of the Meadow on the save file `save` in real time, in a window that nobody sees, from the home screen
/// on, a player a few kills short of the first rank. After each frame it adds what the save's entries became in it to
/// the file `history`, and gives `moment` what the frame showed; it returns, as the player closes the game, once
/// `moment` says that it has seen enough.
void PlayTheMeadow(const std::filesystem::path& save, const std::filesystem::path& history,
                   const std::function<bool(const WaveMoment&)>& moment);

/// What a launch finds in the save's folder, as it plays on it: a stretch left open put back.
Engine::StoreEntries FoundIn(const std::filesystem::path& folder);
/// What is wrong with `relaunched`, the save as a launch on `found` left it, or nothing: it holds all that it found,
/// but the pieces of equipment that no text lists, which a launch sweeps away.
std::optional<std::string> RelaunchFault(const Engine::StoreEntries& found, const Engine::StoreEntries& relaunched);

/// A run as `PlayTheMeadow` wrote it down, up to the last frame that it wrote whole, and the judge of the save that a
/// kill or a power cut then left.
class WaveHistory {
public:
    explicit WaveHistory(const std::filesystem::path& history);

    /// What a relaunch found against what was shown.
    struct Verdict {
        /// Empty where nothing is wrong.
        std::string fault;
        /// Whether the last frame shown was inside a wave's stretch, which a relaunch plays again from its start.
        bool inStretch = false;
        /// The stretches begun and ended until then.
        int stretchesBegun = 0;
        int stretchesEnded = 0;
        /// Seconds since the last stretch began or ended, as the last frame was shown.
        double sinceStretchMoved = 0;
        /// Seconds of play outside a stretch that the save lacks: the frames outside one from the moment of play that
        /// it holds to the last that was shown.
        double lost = 0;
        /// Seconds of play inside a stretch that the save lacks, which a relaunch plays again.
        double playedAgain = 0;
        /// The entries that the last wave had changed by then, or by its end: what a relaunch had to put back, or to
        /// keep.
        int changedByTheWave = 0;
        /// Whether an offer of perks had been drawn, and shown, at least a moment before.
        bool drawShown = false;

        std::string Summary() const;
    };

    /// Judges `saved`, the entries that a relaunch found: they are the entries of a moment of play outside a wave's
    /// stretch (or at its start), at most about a second before the last that was shown outside one, and after every
    /// end of a wave that had been shown; the draws kept through stretches are as the last one that was shown.
    Verdict Judge(const Engine::StoreEntries& saved) const;

    int Frames() const { return static_cast<int>(frames.size()); }

private:
    struct Frame {
        double seconds = 0;
        bool inStretch = false;
        /// The keys that the frame wrote or deleted, with what they then held.
        std::vector<std::pair<std::string, std::optional<Engine::StoreValue>>> changes;
    };

    std::vector<Frame> frames;
};

}
