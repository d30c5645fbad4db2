/*
 * Loads an asset by its address, blocking or asynchronously, and holds its handles until Release.
 * Both ways first answer from what is already held, then use a heap record that Begin makes on
 * demand. Asynchronous callers queue in that record as waiters on one pending load, and Conclude
 * answers them together.
 */
#include "core/assets/PavroAsset.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit {

namespace {

bool CheckAddress(const Engine::AssetAddress& address) {
    if (address.path.empty())
        PavroDebugger::Log("Pavro Asset", "Asset reference is null.", LogType::Error);
    return !address.path.empty();
}

}

struct AddressedAsset::Loads {
    struct Waiter {
        Callback<Ref<Engine::Object>> onLoad;
        Callback<> onFail;
    };

    // The waiters are moved out before the first is called, so one that calls LoadAsync or Release
    // from its callback does not change the list being walked.
    void Conclude() {
        const Ref<Engine::Object> asset = asynchronous.Result();
        for (const Waiter& waiter : std::exchange(waiters, {}))
            Engine::Guarded(nullptr, [&] { asset ? waiter.onLoad(asset) : waiter.onFail(); });
        // A waiter may have released it again.
        isLoaded = bool(asynchronous.Result());
    }

    Engine::AssetHandle asynchronous;
    Engine::AssetHandle blocking;
    std::vector<Waiter> waiters;
    bool isLoaded = false;
};

Ref<Engine::Object> AddressedAsset::Load(const Engine::AssetAddress& address, BlockingLoader loader) {
    if (!CheckAddress(address))
        return nullptr;
    if (Ref<Engine::Object> held = Held())
        return held;

    // Held() found no asset, so a handle still here has nothing to give and is dropped before the
    // new try.
    Begin().blocking.Release();
    Engine::AssetHandle handle = loader(address);
    return (Begin().blocking = std::move(handle)).Result();
}

void AddressedAsset::LoadAsync(const Engine::AssetAddress& address, AsyncLoader loader,
                               Callback<Ref<Engine::Object>> onLoad, Callback<> onFail) {
    if (!CheckAddress(address))
        return onFail();
    if (const Ref<Engine::Object> held = Held())
        return onLoad(held);

    Loads& current = Begin();
    current.waiters.push_back({std::move(onLoad), std::move(onFail)});
    // Only the first waiter starts a load. A second call before it ends makes the size 2 and just
    // waits, without using its own loader.
    if (current.waiters.size() > 1)
        return;

    current.asynchronous.Release();
    // The weak pointer lets a load outlive its owner: the callback then finds no record and calls
    // nobody.
    current.asynchronous = loader(address, [watched = std::weak_ptr(loads)] {
        if (const auto pending = watched.lock())
            pending->Conclude();
    });
}

// Waiters still queued are dropped without onLoad or onFail being called.
void AddressedAsset::Release() {
    if (!loads)
        return;

    loads->asynchronous.Release();
    loads->blocking.Release();
    *loads = {};
}

bool AddressedAsset::IsLoaded() const {
    return loads && loads->isLoaded;
}

Ref<Engine::Object> AddressedAsset::LoadedAsset() const {
    return IsLoaded() ? loads->asynchronous.Result() : nullptr;
}

Ref<Engine::Object> AddressedAsset::Held() const {
    if (!loads)
        return nullptr;

    const Ref<Engine::Object> asset = loads->asynchronous.Result();
    return asset ? asset : loads->blocking.Result();
}

AddressedAsset::Loads& AddressedAsset::Begin() {
    if (!loads)
        loads = std::make_shared<Loads>();
    return *loads;
}

}
