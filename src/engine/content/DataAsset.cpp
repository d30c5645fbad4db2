/*
 * Makes, enables and destroys assets, with one shared `State` behind it all. An asset is made,
 * then filled, then handed to `NoteFilled`; its `OnEnabled` runs when the outermost open `Batch`
 * ends, so assets loaded together are all filled before the first is enabled.
 */
#include "engine/content/DataAsset.h"

#include "engine/content/AssetRegistry.h"
#include "engine/loop/Global.h"

namespace Engine {

namespace {

struct State {
    std::vector<Detail::Watch> assets;
    std::deque<Ref<DataAsset>> filled;
    int openBatches = 0;
};

}

ENGINE_DESCRIBE(DataAsset) {}

// An asset torn down before it was enabled gets neither callback.
void DataAsset::TearDown(TeardownStage stage) {
    if (assetEnabled && stage == TeardownStage::Disable)
        Guarded(this, [this] { OnDisabled(); });
    if (assetEnabled && stage == TeardownStage::Notify)
        Guarded(this, [this] { OnDestroyed(); });
}

AssetRegistry::Batch::Batch() {
    ++Global<State>().openBatches;
}

AssetRegistry::Batch::~Batch() {
    auto& state = Global<State>();
    if (--state.openBatches > 0)
        return;
    // One at a time, because an enable callback may load more and so come back here.
    while (!state.filled.empty()) {
        // Taken off the queue before its callback, so a nested batch that drains the rest cannot
        // enable it twice.
        const Ref<DataAsset> asset = std::move(state.filled.front());
        state.filled.pop_front();
        asset->assetEnabled = true;
        Guarded(asset.Get(), [&] { asset->OnEnabled(); });
    }
}

Ref<DataAsset> AssetRegistry::Make(const Type& type, std::string name, std::string resourcePath) {
    const auto asset = std::dynamic_pointer_cast<DataAsset>(type.Create());
    if (!asset)
        throw std::logic_error(type.Name() + " is not an asset that can be made");
    DataAsset::Adopt(asset);
    // Only an asset without a resource path is collectable. This reads the path before it is moved
    // away below.
    asset->TrackedLife()->collectable = resourcePath.empty();
    asset->assetName = std::move(name);
    asset->resourcePath = std::move(resourcePath);

    auto& assets = Global<State>().assets;
    // Dead entries are swept only when the vector is full: with 8 of 8 used and 3 dead, 5 remain
    // and it need not grow.
    if (assets.size() == assets.capacity())
        std::erase_if(assets, [](const Detail::Watch& life) { return !life->alive; });
    assets.emplace_back(asset->TrackedLife());
    return asset.get();
}

void AssetRegistry::NoteFilled(DataAsset& asset) {
    // With no other batch open, this one enables the asset on return; otherwise it waits for the
    // outer one.
    const Batch batch;
    Global<State>().filled.emplace_back(&asset);
}

void AssetRegistry::DestroyAll() {
    // The list is emptied first, so assets made during the loop cannot disturb it. An earlier
    // `Destroy` may end a later asset, hence the test.
    for (const Detail::Watch& life : std::exchange(Global<State>().assets, {}))
        if (life->alive)
            Destroy(static_cast<DataAsset*>(life->target));
}

Ref<DataAsset> CreateAsset(const Type& type, std::string name) {
    Ref<DataAsset> asset = AssetRegistry::Make(type, std::move(name));
    AssetRegistry::NoteFilled(*asset);
    return asset;
}

Ref<DataAsset> Detail::CloneAsset(const DataAsset& original) {
    Ref<DataAsset> copy = AssetRegistry::Make(original.GetType(), original.Name() + "(Clone)");
    Cloner cloner;
    cloner.Pair(original, *copy);
    cloner.CopyFields(*copy, original, copy.Get());
    cloner.Finish();
    // Comes last, so `OnEnabled` sees the copied fields.
    AssetRegistry::NoteFilled(*copy);
    return copy;
}

}
