/*
 * Passes lookups by path on to the current catalogue and counts the uses of resources loaded by
 * address. Copied handles share one `Use` with the result and the flags, while the counts per path
 * sit in a global map. A handle counts from its construction, is filled by `Finish` at once or on
 * the next frame, and stops counting at its first `Release`.
 */
#include "engine/content/Resources.h"

#include "engine/content/Catalogue.h"
#include "engine/loop/Global.h"
#include "engine/routine/Task.h"

namespace Engine {

namespace {

struct UseCounts {
    std::map<std::string, int, std::less<>> byPath;
};

// The callback is taken by value, so that the coroutine's own frame keeps it alive across the
// wait.
Task CallNextFrame(Callback<> callback) {
    co_await NextFrame();
    callback();
}

}

bool Resources::Exists(std::string_view path) {
    return Catalogue::Current().Has(path);
}

int Resources::LoadEverything() {
    return Catalogue::Current().LoadEverything();
}

Object* Resources::Find(std::string_view path, const Detail::Wanted& wanted) {
    return Catalogue::Current().Load(path, wanted);
}

std::vector<Object*> Resources::FindAll(std::string_view folder, const Detail::Wanted& wanted) {
    return Catalogue::Current().LoadFolder(folder, wanted);
}

void Resources::OnNextFrame(Callback<> callback) {
    CallNextFrame(std::move(callback));
}

void Codec<AssetAddress>::Read(AssetAddress& address, const ContentNode& node, ContentReader& reader) {
    reader.Read(address.path, node);
    if (!address.path.empty() && !Resources::Exists(address.path))
        reader.Error(node, fmt::format("there is no asset or template '{}'", address.path));
}

struct AssetHandle::Use {
    std::string path;
    Loader loader;
    Ref<Object> result;
    bool done = false;
    bool released = false;
};

AssetHandle::AssetHandle(const AssetAddress& address, Loader loader)
    : use(std::make_shared<Use>(Use{address.path, loader})) {
    ++Global<UseCounts>().byPath[address.path];
}

int AssetHandle::UseCount(const AssetAddress& address) {
    // An address that was never used gives 0, and the lookup adds an entry for it.
    return Global<UseCounts>().byPath[address.path];
}

bool AssetHandle::IsValid() const {
    return use && !use->released;
}

bool AssetHandle::IsDone() const {
    return IsValid() && use->done;
}

Ref<Object> AssetHandle::Result() const {
    return IsValid() ? use->result : nullptr;
}

void AssetHandle::Release() {
    if (!IsValid())
        return;
    use->released = true;
    --Global<UseCounts>().byPath[use->path];
}

void AssetHandle::Finish() const {
    use->result = use->loader(use->path);
    use->done = true;
}

void AssetHandle::FinishNextFrame(Callback<> onDone) const {
    // The captured copy keeps the shared use alive until then, even if the caller drops its own
    // handle.
    CallNextFrame([handle = *this, onDone = std::move(onDone)] {
        if (!handle.IsValid())
            return;
        handle.Finish();
        onDone();
    });
}

}
