#include "engine/storage/Store.h"

#include "engine/loop/Global.h"
#include "engine/loop/Log.h"
#include "engine/storage/StoreBackend.h"

namespace Engine {

namespace {

class MemoryBackend final : public StoreBackend {
public:
    StoreEntries Load() override { return entries; }

    void Save(std::span<const Change> changes) override {
        for (const auto& [key, value] : changes) {
            if (value)
                entries.insert_or_assign(std::string(key), *value);
            else
                entries.erase(std::string(key));
        }
    }

private:
    StoreEntries entries;
};

struct StoreState {
    std::shared_ptr<StoreBackend> backend = MakeMemoryBackend();
    StoreEntries entries;
    std::set<std::string, std::less<>> changedKeys;
    /// From a failed commit, which the player is told of, until one succeeds.
    bool failing = false;
    std::vector<StoreNotice> notices;

    StoreValue* Find(std::string_view key) {
        const auto entry = entries.find(key);
        return entry == entries.end() ? nullptr : &entry->second;
    }

    void MarkChanged(std::string_view key) {
        if (!changedKeys.contains(key))
            changedKeys.emplace(key);
    }

    /// Once, until a commit succeeds again.
    void ReportFailure(StoreNotice::Kind kind, std::string_view problem, const std::exception& error) {
        if (!std::exchange(failing, true)) {
            Log::Error(fmt::format("{}: {}", problem, error.what()));
            notices.push_back({kind, {}});
        }
    }
};

/// Apart from the store's state, which `Store::Open` replaces.
struct TextWatch {
    std::function<void(std::optional<std::string_view> key)> watcher;

    void Changed(std::optional<std::string_view> key) const {
        if (watcher)
            watcher(key);
    }
};

bool IsText(const StoreValue* value) {
    return value && std::holds_alternative<std::string>(*value);
}

template <class Kind>
const Kind* Read(std::string_view key) {
    return std::get_if<Kind>(Global<StoreState>().Find(key));
}

template <class Kind, class Value>
void Write(std::string_view key, Value value) {
    auto& state = Global<StoreState>();
    StoreValue* stored = state.Find(key);
    if (const Kind* old = std::get_if<Kind>(stored); old && *old == value)
        return;
    const bool text = std::is_same_v<Kind, std::string> || IsText(stored);
    if (stored)
        *stored = Kind(value);
    else
        state.entries.emplace(key, Kind(value));
    state.MarkChanged(key);
    if (text)
        Global<TextWatch>().Changed(key);
}

}

std::shared_ptr<StoreBackend> MakeMemoryBackend() {
    return std::make_shared<MemoryBackend>();
}

void Store::Open(std::shared_ptr<StoreBackend> backend) {
    StoreEntries entries = backend->Load();
    Global<StoreState>() = {std::move(backend), std::move(entries)};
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
    if (const auto entry = state.entries.find(key); entry != state.entries.end()) {
        // The key may lie in the entry.
        const std::optional<std::string> text = IsText(&entry->second) ? std::optional(entry->first) : std::nullopt;
        state.MarkChanged(key);
        state.entries.erase(entry);
        if (text)
            Global<TextWatch>().Changed(*text);
    }
}

void Store::DeleteAll() {
    for (const std::string& key : Keys())
        Delete(key);
}

std::vector<std::string> Store::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : Global<StoreState>().entries)
        keys.push_back(key);
    return keys;
}

void Store::Commit() {
    auto& state = Global<StoreState>();
    if (state.changedKeys.empty())
        return;

    std::vector<StoreBackend::Change> changes;
    changes.reserve(state.changedKeys.size());
    for (const std::string& key : state.changedKeys)
        changes.push_back({key, state.Find(key)});
    try {
        state.backend->Save(changes);
    } catch (const DiskFullError& error) {
        state.ReportFailure(
            StoreNotice::Kind::DiskFull,
            "Progress cannot be saved while the disk is full. It is kept, and will be saved once there is room", error);
        return;
    } catch (const std::runtime_error& error) {
        state.ReportFailure(StoreNotice::Kind::CannotSave,
                            "Progress could not be saved, and saving will be tried again", error);
        return;
    }
    // Every key that changed while the commits failed was in this one.
    state.changedKeys.clear();
    if (std::exchange(state.failing, false)) {
        Log::Info("Progress is saved again.");
        state.notices.push_back({StoreNotice::Kind::SavedAgain, {}});
    }
}

void Store::WatchTexts(std::function<void(std::optional<std::string_view> key)> watcher) {
    Global<TextWatch>().watcher = std::move(watcher);
}

std::vector<StoreNotice> Store::TakeNotices() {
    auto& state = Global<StoreState>();
    std::vector<StoreNotice> notices = state.backend->TakeNotices();
    notices.insert(notices.end(), state.notices.begin(), state.notices.end());
    state.notices.clear();
    return notices;
}

}
