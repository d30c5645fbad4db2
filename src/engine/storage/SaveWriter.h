#pragma once

#include "engine/loop/Log.h"
#include "engine/storage/StoreBackend.h"

#include <thread>

namespace Engine {

/// The save's writer: a thread of the engine's own that owns a backend (the save file, with its connection and its
/// folder) and writes to it what the frames commit, so that no frame waits on the disk. A frame's changes are merged
/// whole into those that wait, the last value of each key winning; what waits is written in one transaction once about
/// a second has passed since the oldest of it, or at once for a commit that must go now, and while a transaction is
/// being written later frames merge into what waits. Commits that an open stretch puts back wait with the stretch, and
/// go with the first that does not. A batch that fails is kept, later changes merge over it, and it is tried
/// again: nothing that the frames committed is lost while the game runs, and the player hears of the failure and of
/// the save that follows it through the notices. While nothing changes, the writer still looks at the save about once
/// a second (an empty commit, which the save file takes for a look at its path), so that a file or log removed under
/// an idle game is mended as a commit would mend it.
///
/// The writer calls nothing of the game's thread: what it logs is held and written out by the calls that the game
/// makes, and its notices wait to be taken. Everything that the two threads share is guarded by one mutex; the backend
/// is the writer's alone, except while it waits with nothing in hand, when `Load` may read it under that mutex.
class SaveWriter final : public StoreBackend {
public:
    using Clock = std::chrono::steady_clock;

    /// How long a change waits for later ones to merge with it, and how often a failed batch is tried again. About a
    /// second of play is all that a kill or a power cut may cost; a little more than a second keeps the syncs of the
    /// commits, one each, and of the log's folds under one a second while something changes at every frame.
    static constexpr Clock::duration mergeFor = std::chrono::milliseconds(1100);
    /// How often the save is looked at while nothing changes: two `stat`s a second.
    static constexpr Clock::duration lookEvery = std::chrono::seconds(1);
    /// How long the game waits for the disk as it closes the save. A close writes one transaction, checks the file and
    /// folds the log back: a dozen syncs and a read of the file, under a second even where each sync takes 50 ms. Five
    /// seconds is time for a disk that is busy elsewhere, and short enough that a player who closes the game does not
    /// take it for hung, nor the system kill it first.
    static constexpr Clock::duration closeWithin = std::chrono::seconds(5);

    /// `waitAtMost` is how long the close, or a flush, waits.
    explicit SaveWriter(std::unique_ptr<StoreBackend> backend, Clock::duration waitAtMost = closeWithin);
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    /// Closes, unless `Close` did.
    ~SaveWriter() override;

    /// What the backend holds, with what waits on top of it.
    StoreEntries Load() override;
    void Save(std::span<const Change> changes, When when) override;
    std::vector<StoreNotice> TakeNotices() override;
    /// Writes what waits at once, and waits for it for at most `waitAtMost`.
    bool Flush() override;
    /// Writes what waits, closes the backend on the writer, and waits for both for at most `waitAtMost`. Says in the
    /// log what could not be saved, and gives it. The writer takes nothing more after it.
    std::optional<UnsavedAtClose> Close() override;

private:
    struct Shared;

    static void Run(const std::shared_ptr<Shared>& shared);
    void HandOverLines();

    /// Also the writer's: should the writer outlast the close's wait, it keeps what it needs.
    std::shared_ptr<Shared> shared;
    Clock::duration waitAtMost;
    std::thread thread;
    bool closed = false;
    /// The writer's held lines, taken in exchange for an empty list so that their room is kept.
    std::vector<Log::Line> lines;
};

}
