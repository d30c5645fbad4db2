#pragma once

namespace Engine {

template <class... Args>
class Event;
class StoreBackend;
struct StoreNotice;
struct UnsavedAtClose;

/// The player's save: ints, floats and strings in one key space. Reads and writes touch only memory, and `Commit` hands
/// a frame's writes to the backend as one transaction. Until it is opened, the store lasts only for this launch.
class Store {
public:
    /// Replaces all entries with the backend's. See "engine/storage/StoreBackend.h" for the backends.
    static void Open(std::shared_ptr<StoreBackend> backend);

    // A missing key, or one that holds another kind of value, gives the fallback.
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool Has(std::string_view key);
    static void Delete(std::string_view key);
    /// Ends any stretch too.
    static void DeleteAll();
    /// Sorted.
    static std::vector<std::string> Keys();

    /// Raised with the key of each text that is written, deleted or replaced by a value of another kind, as it
    /// happens, and with no key when `Open` replaces every entry: for an index of what the saved texts hold, kept
    /// without reading them all again.
    static Event<std::optional<std::string_view>>& OnTextChanged();

    /// Free when nothing has changed. After a failure, which is logged once, the next call tries again. The save on
    /// disk takes the frame's changes without waiting on the disk: they are written by a thread of their own, merged
    /// with those of the frames that come within about a second, so that a kill costs at most about the last second.
    /// Changes that an open stretch would put back at the next launch wait with it, until a commit that may not.
    static void Commit();
    /// Asks that this frame's commit, with all that still waits to be written, go to the disk at once rather than
    /// wait to be merged with later frames' changes: for a moment that must not be lost, such as a purchase or a draw
    /// that the player is shown.
    static void SaveNow();
    /// Waits until all that the frames have committed is on the disk, for a few seconds at most: false when it is not,
    /// because saving fails or the disk does not answer. The launch's end waits so; a test may, before it looks at the
    /// files.
    static bool Flush();
    /// Commits this frame and closes the save, waiting for the disk as `Flush` does: gives what could not be written,
    /// or nothing when all that the frames committed is on the disk. The store then lasts only for this launch. The
    /// launch's end closes it so.
    static std::optional<UnsavedAtClose> Close();
    /// Raised as each commit begins, before the stretch that this frame begins: a record held beside the store, which
    /// would cost too much to write back at every change, writes itself in then, once a frame, and what it writes is
    /// the frame's as if it had been written at once.
    static Event<>& OnCommitting();
    /// Moves whenever every entry may have changed at once: as `Open` replaces them (and puts back a stretch left
    /// open), and as `DeleteAll` clears them. A record that holds what some entries say, rather than read them at each
    /// use, reads them again once this has moved, and drops what it had not yet written.
    static std::uint64_t Generation();

    /// A stretch of play that counts only once it is played through, such as a wave. From the commit that ends this
    /// frame until `EndStretch`, the save's first change to each entry is noted beside it, in the same commits; a
    /// launch that finds a stretch still open puts every noted entry back as it was, before anything reads the save.
    /// So a quit or a kill in the middle of one leaves the save as it was at its start. Beginning one while one is open
    /// moves its start to the end of this frame. It belongs to the active scene, and ends as that scene is unloaded,
    /// but not as the game quits.
    static void BeginStretch();
    /// Keeps all that the stretch wrote. Harmless without one.
    static void EndStretch();
    /// Whether a change made now is noted by an open stretch, and so may yet be put back by a relaunch. It is not in
    /// the frame that begins one: what that frame commits belongs to the time before.
    static bool InStretch();
    /// Entries whose key begins so are settings, or draws that must not be made again, rather than progress, and a
    /// stretch that is put back leaves them as they are. For this launch; changes made before the call are put back.
    static void KeepThroughStretches(std::string_view keyPrefix);

    /// What the player has to be told about their save since the last call, oldest first: the backend's own notices,
    /// such as a file set aside when it was opened, and a failed commit.
    static std::vector<StoreNotice> TakeNotices();
};

}
