#include "engine/storage/Store.h"

#include "engine/loop/Global.h"
#include "engine/loop/Log.h"
#include "engine/object/Event.h"
#include "engine/storage/SpareNodes.h"
#include "engine/storage/StoreBackend.h"

namespace Engine {

namespace {

class MemoryBackend final : public StoreBackend {
public:
    StoreEntries Load() override { return entries; }

    void Save(std::span<const Change> changes, When) override {
        for (const auto& [key, value] : changes) {
            const auto entry = entries.find(key);
            if (!value) {
                if (entry != entries.end())
                    entries.erase(entry);
            } else if (entry != entries.end()) {
                entry->second = *value;
            } else {
                entries.emplace(key, *value);
            }
        }
    }

private:
    StoreEntries entries;
};

/// An open stretch is kept in the save itself, so that it is committed with the changes that it notes: a mark, and
/// beside each entry that the stretch has changed, either its value before ("=" and the key) or a sign that it was not
/// there ("+" and the key). All of it is written twice, under two marks that lie far apart in the order of the keys:
/// a damaged page loses a run of keys, and so at most one of the two, unless it costs nearly the whole save. Each mark
/// holds the number of notes beside it, so that a launch that cannot read the whole save knows whether it has them all.
constexpr std::array<std::string_view, 2> stretchMarks{"ENGINE_STRETCH", "~ENGINE_STRETCH"};

bool IsStretchKey(std::string_view key) {
    return key.starts_with(stretchMarks[0]) || key.starts_with(stretchMarks[1]);
}

std::string NoteKey(std::string_view mark, char kind, std::string_view key) {
    return fmt::format("{}{}{}", mark, kind, key);
}

bool HoldsStretch(const StoreEntries& entries) {
    return std::ranges::any_of(stretchMarks, [&](std::string_view mark) {
        const auto entry = entries.lower_bound(mark);
        return entry != entries.end() && entry->first.starts_with(mark);
    });
}

/// What each entry that the stretch left open in them has noted held at its start: nothing for one that was not there.
std::vector<std::pair<std::string, std::optional<StoreValue>>> NotedBefore(const StoreEntries& entries) {
    std::map<std::string, std::optional<StoreValue>, std::less<>> before;
    if (!HoldsStretch(entries))
        return {};
    for (const std::string_view mark : stretchMarks) {
        for (auto entry = entries.lower_bound(mark); entry != entries.end() && entry->first.starts_with(mark);
             ++entry) {
            const std::string_view note = std::string_view(entry->first).substr(mark.size());
            if (note.starts_with('='))
                before.emplace(note.substr(1), entry->second);
            else if (note.starts_with('+'))
                before.emplace(note.substr(1), std::nullopt);
        }
    }
    return {std::make_move_iterator(before.begin()), std::make_move_iterator(before.end())};
}

using KeySet = std::set<std::string, std::less<>>;

struct StoreState {
    std::shared_ptr<StoreBackend> backend = MakeMemoryBackend();
    StoreEntries entries;
    KeySet changedKeys;
    /// The room of keys that were committed, and of the last commit's changes, for the next frames' commits, which so
    /// allocate nothing for the keys that they change again: a key that comes again finds its own.
    KeySet spareKeys;
    std::vector<StoreBackend::Change> changes;
    /// `SaveNow` was called since the last commit that the backend kept: this frame's commit must go to the disk at
    /// once.
    bool saveNow = false;
    bool inStretch = false;
    bool stretchBegins = false;
    /// Those of the open stretch's entries that it has met already, each with whether it puts it back: not one that is
    /// kept through stretches.
    std::map<std::string, bool, std::less<>> noted;
    /// How many notes each of its marks has beside it.
    int notes = 0;
    /// The notes of a stretch were dropped since the last commit that the backend kept, as it ended or began again:
    /// a launch on the save without that commit would put back what the stretch kept.
    bool notesDropped = false;
    /// From a failed commit, which the player is told of, until one succeeds; and why the last one failed.
    bool failing = false;
    std::string failure;
    std::uint64_t generation = 0;
    std::vector<StoreNotice> notices;

    StoreValue* Find(std::string_view key) {
        const auto entry = entries.find(key);
        return entry == entries.end() ? nullptr : &entry->second;
    }

    void MarkChanged(std::string_view key) {
        if (changedKeys.contains(key))
            return;
        if (KeySet::node_type node = TakeSpareNode(spareKeys, key))
            changedKeys.insert(std::move(node));
        else
            changedKeys.emplace(key);
    }

    void Put(std::string key, StoreValue value) {
        MarkChanged(key);
        entries.insert_or_assign(std::move(key), std::move(value));
    }

    void Erase(std::string_view key) {
        if (const auto entry = entries.find(key); entry != entries.end()) {
            MarkChanged(key);
            entries.erase(entry);
        }
    }

    /// Before the first change to the entry within the stretch.
    void Note(std::string_view key);
    /// Whether every change since the last commit is put back by the open stretch, should the game stop before it
    /// ends: changes to its noted entries and to its notes, unless the notes of one that came before it went.
    bool StretchPutsBackChanges() const {
        return inStretch && !notesDropped && std::ranges::all_of(changedKeys, [this](const std::string& key) {
                   const auto entry = noted.find(key);
                   return IsStretchKey(key) || (entry != noted.end() && entry->second);
               });
    }
    void DropStretch();
    /// Puts back every entry that an open stretch has noted, and closes it.
    void Rewind();

    /// Once, until a commit succeeds again.
    void ReportFailure(StoreNotice::Kind kind, std::string_view problem, const std::exception& error) {
        failure = error.what();
        if (!std::exchange(failing, true)) {
            Log::Error(fmt::format("{}: {}", problem, error.what()));
            notices.push_back({kind, {}});
        }
    }
};

/// Prefixes of the keys that no stretch notes.
struct KeptKeys {
    std::vector<std::string> prefixes;
};

void StoreState::Note(std::string_view key) {
    if (!inStretch || IsStretchKey(key) || noted.contains(key))
        return;
    const bool kept =
        std::ranges::any_of(Global<KeptKeys>().prefixes, [key](const auto& prefix) { return key.starts_with(prefix); });
    noted.emplace(key, !kept);
    if (kept)
        return;
    ++notes;
    for (const std::string_view mark : stretchMarks) {
        if (const StoreValue* before = Find(key))
            Put(NoteKey(mark, '=', key), *before);
        else
            Put(NoteKey(mark, '+', key), 1);
        Put(std::string(mark), notes);
    }
}

void StoreState::DropStretch() {
    std::vector<std::string> keys;
    for (const std::string_view mark : stretchMarks)
        for (auto entry = entries.lower_bound(mark); entry != entries.end() && entry->first.starts_with(mark); ++entry)
            keys.push_back(entry->first);
    for (const std::string& key : keys)
        Erase(key);
    notesDropped = notesDropped || !keys.empty();
    inStretch = false;
    noted.clear();
    notes = 0;
}

void StoreState::Rewind() {
    if (!HoldsStretch(entries))
        return;
    std::vector<std::pair<std::string, std::optional<StoreValue>>> before = NotedBefore(entries);
    DropStretch();
    for (auto& [key, value] : before) {
        if (value)
            Put(std::move(key), std::move(*value));
        else
            Erase(key);
    }
    Log::Info("The save is back at the start of the stretch of play that was cut short.");
}

/// Apart from the store's state, which `Store::Open` replaces.
struct Committing {
    Event<> onCommitting;
};

/// Apart from the store's state, which `Store::Open` replaces.
struct TextWatch {
    Event<std::optional<std::string_view>> onChanged;

    void Changed(std::optional<std::string_view> key) const { onChanged.Raise(key); }
};

bool IsText(const StoreValue* value) {
    return value && std::holds_alternative<std::string>(*value);
}

template <class Kind>
const Kind* Read(std::string_view key) {
    return std::get_if<Kind>(Global<StoreState>().Find(key));
}

/// A text written over a text keeps its buffer, so that a record written once a frame allocates nothing.
template <class Kind, class Value>
void Assign(StoreValue& stored, Value value) {
    if constexpr (std::is_same_v<Kind, std::string>) {
        if (std::string* text = std::get_if<std::string>(&stored)) {
            text->assign(value);
            return;
        }
    }
    stored = Kind(value);
}

template <class Kind, class Value>
void Write(std::string_view key, Value value) {
    auto& state = Global<StoreState>();
    StoreValue* stored = state.Find(key);
    if (const Kind* old = std::get_if<Kind>(stored); old && *old == value)
        return;
    if (state.inStretch) {
        state.Note(key);
        stored = state.Find(key);
    }
    const bool text = std::is_same_v<Kind, std::string> || IsText(stored);
    if (stored)
        Assign<Kind>(*stored, value);
    else
        state.entries.emplace(key, Kind(value));
    state.MarkChanged(key);
    if (text)
        Global<TextWatch>().Changed(key);
}

}

void PutBackOpenStretch(StoreEntries& entries) {
    std::vector<std::pair<std::string, std::optional<StoreValue>>> before = NotedBefore(entries);
    std::erase_if(entries, [](const auto& entry) { return IsStretchKey(entry.first); });
    for (auto& [key, value] : before) {
        if (value)
            entries.insert_or_assign(std::move(key), std::move(*value));
        else
            entries.erase(key);
    }
}

std::size_t PutBackLostStretch(StoreEntries& entries, const StoreEntries* atStart,
                               const std::function<bool(std::string_view key)>& mayHaveLost) {
    if (!atStart)
        return 0;
    // With no sign of one, a stretch was open only where both marks may have been lost, and the reads tell where the
    // damage lay: not in a file cut short, where every key may be among what was lost, also those that were read.
    if (!HoldsStretch(entries) &&
        (!std::ranges::all_of(stretchMarks, mayHaveLost) ||
         std::ranges::any_of(entries, [&](const auto& entry) { return mayHaveLost(entry.first); })))
        return 0;
    // Notes that could all be read put back all that the stretch changed, as `Store::Open` puts them back.
    const bool whole = std::ranges::any_of(stretchMarks, [&](std::string_view mark) {
        const auto held = entries.find(mark);
        const int* count = held == entries.end() ? nullptr : std::get_if<int>(&held->second);
        if (!count)
            return false;
        int notes = 0;
        for (auto entry = std::next(held); entry != entries.end() && entry->first.starts_with(mark); ++entry)
            ++notes;
        return *count == notes;
    });
    if (whole)
        return 0;

    // An entry's note is known, or known not to be there, wherever one of the two could be read.
    const auto noteMayBeLost = [&](std::string_view key) {
        return std::ranges::none_of(stretchMarks, [&](std::string_view mark) {
            const std::string changed = NoteKey(mark, '=', key);
            const std::string added = NoteKey(mark, '+', key);
            return entries.contains(changed) || entries.contains(added) ||
                   (!mayHaveLost(changed) && !mayHaveLost(added));
        });
    };
    std::vector<std::string> lost;
    for (const StoreEntries* keys : {&std::as_const(entries), atStart})
        for (const auto& [key, value] : *keys)
            if (!IsStretchKey(key) && noteMayBeLost(key))
                lost.push_back(key);
    std::size_t changed = 0;
    for (const std::string& key : lost) {
        if (const auto before = atStart->find(key); before != atStart->end()) {
            const auto [entry, added] = entries.try_emplace(key, before->second);
            if (!added && entry->second != before->second) {
                entry->second = before->second;
                ++changed;
            }
            changed += added;
        } else {
            changed += entries.erase(key);
        }
    }
    return changed;
}

std::shared_ptr<StoreBackend> MakeMemoryBackend() {
    return std::make_shared<MemoryBackend>();
}

void Store::Open(std::shared_ptr<StoreBackend> backend) {
    StoreEntries entries = backend->Load();
    const std::uint64_t generation = Global<StoreState>().generation + 1;
    auto& state = Global<StoreState>() = {std::move(backend), std::move(entries)};
    state.generation = generation;
    state.Rewind();
    // After the stretch is put back, whose writes are not told one by one.
    Global<TextWatch>().Changed(std::nullopt);
}

int Store::GetInt(std::string_view key, int fallback) {
    const int* value = Read<int>(key);
    return value ? *value : fallback;
}

float Store::GetFloat(std::string_view key, float fallback) {
    const float* value = Read<float>(key);
    return value ? *value : fallback;
}

std::string Store::GetString(std::string_view key, std::string_view fallback) {
    const std::string* value = Read<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Store::SetInt(std::string_view key, int value) {
    Write<int>(key, value);
}

void Store::SetFloat(std::string_view key, float value) {
    Write<float>(key, value);
}

void Store::SetString(std::string_view key, std::string_view value) {
    Write<std::string>(key, value);
}

bool Store::Has(std::string_view key) {
    return Global<StoreState>().entries.contains(key);
}

void Store::Delete(std::string_view key) {
    auto& state = Global<StoreState>();
    const auto entry = state.entries.find(key);
    if (entry == state.entries.end())
        return;
    // The key may lie in the entry.
    const std::optional<std::string> text = IsText(&entry->second) ? std::optional(entry->first) : std::nullopt;
    state.Note(key);
    state.Erase(key);
    if (text)
        Global<TextWatch>().Changed(*text);
}

void Store::DeleteAll() {
    // Nor is there a stretch left to go back to.
    EndStretch();
    for (const std::string& key : Keys())
        Delete(key);
    ++Global<StoreState>().generation;
}

std::vector<std::string> Store::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : Global<StoreState>().entries)
        if (!IsStretchKey(key))
            keys.push_back(key);
    return keys;
}

void Store::BeginStretch() {
    auto& state = Global<StoreState>();
    state.DropStretch();
    state.stretchBegins = true;
}

void Store::EndStretch() {
    auto& state = Global<StoreState>();
    state.DropStretch();
    state.stretchBegins = false;
}

bool Store::InStretch() {
    return Global<StoreState>().inStretch;
}

void Store::KeepThroughStretches(std::string_view keyPrefix) {
    if (auto& prefixes = Global<KeptKeys>().prefixes; std::ranges::find(prefixes, keyPrefix) == prefixes.end())
        prefixes.emplace_back(keyPrefix);
}

void Store::Commit() {
    Global<Committing>().onCommitting.Raise();
    auto& state = Global<StoreState>();
    if (std::exchange(state.stretchBegins, false)) {
        for (const std::string_view mark : stretchMarks)
            state.Put(std::string(mark), 0);
        state.inStretch = true;
    }
    const bool now = std::exchange(state.saveNow, false);
    // A moment that must not be lost sends on what waits even when this frame changed nothing.
    if (state.changedKeys.empty() && !now)
        return;
    using When = StoreBackend::When;
    // What the stretch puts back after a kill need not reach the disk before the stretch ends: a wave writes nothing
    // until a moment of its own, or its end, goes.
    const When when = now ? When::Now : state.StretchPutsBackChanges() ? When::WithStretch : When::Soon;

    std::vector<StoreBackend::Change>& changes = state.changes;
    changes.clear();
    for (const std::string& key : state.changedKeys)
        changes.push_back({key, state.Find(key)});
    try {
        state.backend->Save(changes, when);
    } catch (const DiskFullError& error) {
        // What is offered again holds the moment, which still must not wait.
        state.saveNow |= now;
        state.ReportFailure(
            StoreNotice::Kind::DiskFull,
            "Progress cannot be saved while the disk is full. It is kept, and will be saved once there is room", error);
        return;
    } catch (const std::runtime_error& error) {
        state.saveNow |= now;
        state.ReportFailure(StoreNotice::Kind::CannotSave,
                            "Progress could not be saved, and saving will be tried again", error);
        return;
    }
    // Every key that changed while the commits failed was in this one.
    state.spareKeys.merge(state.changedKeys);
    state.changedKeys.clear();
    state.notesDropped = false;
    if (std::exchange(state.failing, false)) {
        Log::Info("Progress is saved again.");
        state.notices.push_back({StoreNotice::Kind::SavedAgain, {}});
    }
}

void Store::SaveNow() {
    Global<StoreState>().saveNow = true;
}

bool Store::Flush() {
    return Global<StoreState>().backend->Flush();
}

std::optional<UnsavedAtClose> Store::Close() {
    Commit();
    auto& state = Global<StoreState>();
    // A backend that writes the changes as it is given them refuses them by throwing, and they stay here: the close
    // loses them, even when all that the backend took is on the disk.
    const std::size_t refused = state.changedKeys.size();
    std::optional<UnsavedAtClose> unsaved = std::exchange(state.backend, MakeMemoryBackend())->Close();
    if (refused == 0 || unsaved)
        return unsaved;
    Log::Error(fmt::format("The last progress could not be saved as the game closed, and is lost: {} entries of the "
                           "save are as they were before.",
                           refused));
    return UnsavedAtClose{.entries = refused, .reason = state.failure};
}

Event<>& Store::OnCommitting() {
    return Global<Committing>().onCommitting;
}

std::uint64_t Store::Generation() {
    return Global<StoreState>().generation;
}

Event<std::optional<std::string_view>>& Store::OnTextChanged() {
    return Global<TextWatch>().onChanged;
}

std::vector<StoreNotice> Store::TakeNotices() {
    auto& state = Global<StoreState>();
    std::vector<StoreNotice> notices = state.backend->TakeNotices();
    notices.insert(notices.end(), state.notices.begin(), state.notices.end());
    state.notices.clear();
    return notices;
}

}
