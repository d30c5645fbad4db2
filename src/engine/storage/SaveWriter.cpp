#include "engine/storage/SaveWriter.h"

#include "engine/storage/SpareNodes.h"

#include <condition_variable>
#include <mutex>

namespace Engine {

namespace {

/// A key's value as it waits to be written, or its deletion. A deleted text keeps its room for the next value.
struct Waiting {
    StoreValue value;
    bool deleted = false;
};

using Batch = std::map<std::string, Waiting, std::less<>>;

void Assign(Waiting& waiting, const StoreValue* value) {
    waiting.deleted = !value;
    // A text written over a text keeps its room.
    if (value)
        waiting.value = *value;
}

/// Puts `node` in `batch`, over what waits there under its key; a node that is not needed goes to `freed`, unless a
/// node of its key is there already.
void Put(Batch& batch, Batch::node_type node, Batch& freed) {
    if (const auto found = batch.find(node.key()); found != batch.end()) {
        found->second = node.mapped();
        freed.insert(std::move(node));
    } else {
        batch.insert(std::move(node));
    }
}

void Apply(StoreEntries& entries, const Batch& batch) {
    for (const auto& [key, waiting] : batch) {
        if (waiting.deleted)
            entries.erase(key);
        else
            entries.insert_or_assign(key, waiting.value);
    }
}

template <class Item>
void Append(std::vector<Item>& to, std::vector<Item>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

}

struct SaveWriter::Shared {
    std::mutex mutex;
    /// The writer waits on the one for something to do, the game's thread on the other for the writer.
    std::condition_variable work;
    std::condition_variable done;

    // Guarded by the mutex.
    /// What the frames have committed since the writer last took it.
    Batch waiting;
    /// Nodes of batches that were written, by key, for the next frames' changes, which so need not allocate: a key
    /// that comes again finds its own node, whose key and text have room for it.
    Batch spare;
    /// When the oldest of what waits was handed over, of what may not wait for a stretch's end.
    std::optional<Clock::time_point> oldest;
    bool now = false;
    bool closing = false;
    /// From the first commit on: until then, the launch has just looked at everything.
    bool looks = false;
    /// Commits that held changes: handed over, taken by a try of the writer that has ended, and on the disk.
    std::uint64_t handed = 0;
    std::uint64_t tried = 0;
    std::uint64_t saved = 0;
    std::uint64_t tries = 0;
    std::vector<StoreNotice> notices;
    std::vector<Log::Line> lines;
    bool ended = false;
    /// The entries whose changes could not be written before the writer ended, and why the last try failed.
    std::size_t unsaved = 0;
    std::string failure;

    // The writer's while it is busy, and only then touched without the mutex.
    bool busy = false;
    std::unique_ptr<StoreBackend> backend;
    /// What the writer took to write, or what it could not write, which it tries again with later changes over it.
    Batch writing;
};

SaveWriter::SaveWriter(std::unique_ptr<StoreBackend> backend, Clock::duration waitAtMost)
    : shared(std::make_shared<Shared>()), waitAtMost(waitAtMost) {
    // What the backend had to say as it was opened.
    shared->notices = backend->TakeNotices();
    shared->backend = std::move(backend);
    thread = std::thread(&SaveWriter::Run, shared);
}

SaveWriter::~SaveWriter() {
    if (!closed)
        Close();
}

std::optional<UnsavedAtClose> SaveWriter::Close() {
    if (std::exchange(closed, true))
        return std::nullopt;
    std::unique_lock lock(shared->mutex);
    shared->closing = true;
    shared->work.notify_one();
    const bool ended = shared->done.wait_for(lock, waitAtMost, [this] { return shared->ended; });
    UnsavedAtClose unsaved{.entries = shared->unsaved, .reason = shared->failure};
    lines.swap(shared->lines);
    lock.unlock();
    HandOverLines();
    if (!ended) {
        // The writer keeps what it shares with this, and what it has yet to write is as good as a kill would leave.
        thread.detach();
        Log::Error(fmt::format("The save could not be written within {} seconds as the game closed. The progress of "
                               "the last moments may be lost.",
                               std::chrono::duration<double>(waitAtMost).count()));
        return UnsavedAtClose{.gaveUpAfter = waitAtMost};
    }
    thread.join();
    if (unsaved.entries == 0)
        return std::nullopt;
    Log::Error(fmt::format("The last progress could not be saved as the game closed, and is lost: {} entries of "
                           "the save are as they were before.",
                           unsaved.entries));
    return unsaved;
}

StoreEntries SaveWriter::Load() {
    if (closed)
        throw std::logic_error("The save's writer is closed");
    std::unique_lock lock(shared->mutex);
    shared->done.wait(lock, [this] { return !shared->busy; });
    StoreEntries entries = shared->backend->Load();
    Apply(entries, shared->writing);
    Apply(entries, shared->waiting);
    return entries;
}

void SaveWriter::Save(std::span<const Change> changes, When when) {
    if (closed)
        throw std::logic_error("The save's writer is closed");
    // The writer hears of a moment that must not wait, and of the first commit, before which it waits for nothing: from
    // then on it looks at least once a second, and so finds a change that waits in time.
    const bool now = when == When::Now;
    bool wake = now;
    {
        const std::lock_guard lock(shared->mutex);
        Shared& state = *shared;
        for (const Change& change : changes) {
            if (const auto found = state.waiting.find(change.key); found != state.waiting.end()) {
                Assign(found->second, change.value);
            } else if (Batch::node_type node = TakeSpareNode(state.spare, change.key)) {
                Assign(node.mapped(), change.value);
                state.waiting.insert(std::move(node));
            } else {
                Assign(state.waiting[std::string(change.key)], change.value);
            }
        }
        if (!changes.empty()) {
            ++state.handed;
            if (!state.oldest && when != When::WithStretch)
                state.oldest = Clock::now();
        }
        wake = wake || !state.looks;
        state.looks = true;
        state.now = state.now || now;
        lines.swap(state.lines);
    }
    if (wake)
        shared->work.notify_one();
    HandOverLines();
}

std::vector<StoreNotice> SaveWriter::TakeNotices() {
    std::vector<StoreNotice> notices;
    {
        const std::lock_guard lock(shared->mutex);
        notices.swap(shared->notices);
        lines.swap(shared->lines);
    }
    HandOverLines();
    return notices;
}

bool SaveWriter::Flush() {
    std::unique_lock lock(shared->mutex);
    Shared& state = *shared;
    const std::uint64_t target = state.handed;
    bool saved = state.saved >= target;
    if (!saved && !state.ended) {
        // Also a batch that failed before is tried again now.
        const std::uint64_t tries = state.tries;
        state.now = true;
        state.work.notify_one();
        state.done.wait_for(lock, waitAtMost,
                            [&] { return state.ended || (state.tries > tries && state.tried >= target); });
        saved = state.saved >= target;
    }
    lines.swap(state.lines);
    lock.unlock();
    HandOverLines();
    return saved;
}

void SaveWriter::HandOverLines() {
    for (const Log::Line& line : lines)
        Log::Write(line);
    lines.clear();
}

void SaveWriter::Run(const std::shared_ptr<Shared>& shared) {
    Shared& state = *shared;
    std::vector<Log::Line> held;
    Log::HoldOnThisThread(&held);
    std::vector<StoreNotice> notices;
    std::vector<Change> changes;
    Batch taken;
    /// Nodes for the game's spares, gathered without the mutex and handed over with a swap, so that the game's thread
    /// never waits for the writer to sort them in; what the game did not use comes back with the swap.
    Batch freed;
    bool failing = false;
    std::string failure;
    Clock::time_point lastTry = Clock::now();
    /// The commits handed over up to the last that was taken to be written.
    std::uint64_t taking = 0;

    std::unique_lock lock(state.mutex);
    for (bool closing = false; !closing;) {
        while (!state.closing && !state.now) {
            std::optional<Clock::time_point> due;
            const auto atTheLatest = [&](Clock::time_point time) { due = due ? std::min(*due, time) : time; };
            if (state.oldest)
                atTheLatest(*state.oldest + mergeFor);
            if (!state.writing.empty())
                atTheLatest(lastTry + mergeFor);
            // While changes come, each commit looks.
            if (state.looks && !state.oldest && state.writing.empty())
                atTheLatest(lastTry + lookEvery);
            if (due && Clock::now() >= *due)
                break;
            if (due)
                state.work.wait_until(lock, *due);
            else
                state.work.wait(lock);
        }
        closing = state.closing;
        const bool now = std::exchange(state.now, false);
        // What waits for a stretch's end stays where it is while the writer only looks.
        if (closing || now || state.oldest || !state.writing.empty()) {
            taken.swap(state.waiting);
            state.oldest.reset();
            taking = state.handed;
        }
        state.busy = true;
        lock.unlock();

        // Later changes go over a batch that failed.
        if (state.writing.empty())
            state.writing.swap(taken);
        while (!taken.empty())
            Put(state.writing, taken.extract(taken.begin()), freed);
        bool written = true;
        if (!closing || !state.writing.empty()) {
            changes.clear();
            for (const auto& [key, waiting] : state.writing)
                changes.push_back({key, waiting.deleted ? nullptr : &waiting.value});
            try {
                state.backend->Save(changes, now ? When::Now : When::Soon);
            } catch (const DiskFullError& error) {
                written = false;
                failure = error.what();
                if (!std::exchange(failing, true)) {
                    Log::Error(fmt::format("Progress cannot be saved while the disk is full. It is kept, and will be "
                                           "saved once there is room: {}",
                                           error.what()));
                    notices.push_back({StoreNotice::Kind::DiskFull, {}});
                }
            } catch (const std::exception& error) {
                written = false;
                failure = error.what();
                if (!std::exchange(failing, true)) {
                    Log::Error(
                        fmt::format("Progress could not be saved, and saving will be tried again: {}", error.what()));
                    notices.push_back({StoreNotice::Kind::CannotSave, {}});
                }
            }
            // The backend's notices tell of what it mended on the way.
            std::vector<StoreNotice> mended = state.backend->TakeNotices();
            notices.insert(notices.begin(), std::make_move_iterator(mended.begin()),
                           std::make_move_iterator(mended.end()));
            if (written && std::exchange(failing, false)) {
                Log::Info("Progress is saved again.");
                notices.push_back({StoreNotice::Kind::SavedAgain, {}});
            }
            lastTry = Clock::now();
        }
        if (written)
            while (!state.writing.empty())
                freed.insert(state.writing.extract(state.writing.begin()));

        lock.lock();
        state.busy = false;
        state.spare.swap(freed);
        Append(state.notices, notices);
        Append(state.lines, held);
        ++state.tries;
        state.tried = taking;
        if (written)
            state.saved = taking;
        state.done.notify_all();
    }

    // The close of the backend checks the file and folds its log back, on this thread like every other write.
    state.unsaved = state.writing.size();
    state.failure = std::move(failure);
    std::unique_ptr<StoreBackend> backend = std::move(state.backend);
    lock.unlock();
    backend.reset();
    lock.lock();
    Append(state.lines, held);
    Log::HoldOnThisThread(nullptr);
    state.ended = true;
    state.done.notify_all();
}

}
