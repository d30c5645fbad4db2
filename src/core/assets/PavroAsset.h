#pragma once

#include "core/Core.h"
#include "engine/content/Resources.h"

namespace PavroKit {

enum class AssetType { Direct = 0, ByAddress = 1 };

/// The by-address half of a `PavroAsset`, which does not depend on the asset's type.
class AddressedAsset {
public:
    using BlockingLoader = Engine::AssetHandle (*)(const Engine::AssetAddress&);
    using AsyncLoader = Engine::AssetHandle (*)(const Engine::AssetAddress&, Callback<>);

    Ref<Engine::Object> Load(const Engine::AssetAddress& address, BlockingLoader loader);
    void LoadAsync(const Engine::AssetAddress& address, AsyncLoader loader, Callback<Ref<Engine::Object>> onLoad,
                   Callback<> onFail);
    void Release();

    bool IsLoaded() const;
    Ref<Engine::Object> LoadedAsset() const;

private:
    struct Loads;

    Ref<Engine::Object> Held() const;
    Loads& Begin();

    // On the heap, so that a pending load does not care where its field has been moved to.
    std::shared_ptr<Loads> loads;
};

/// A reference to an asset or template that is either direct, and so in memory with its owner, or loaded on demand by
/// its address. Content writes `art/Coin` for the first and `{ address: art/Coin }` for the second.
template <class T>
class PavroAsset {
    ENGINE_RECORD_TEMPLATE(PavroAsset) {
        ENGINE_FIELD(assetType);
        ENGINE_FIELD(directAsset);
        ENGINE_FIELD(addressedAsset);
        type.ShortForm([](PavroAsset& self, const Engine::ContentNode& node, Engine::ContentReader& reader) {
            return self.ReadShortForm(node, reader);
        });
    }

public:
    PavroAsset() = default;
    PavroAsset(Ref<T> asset) : directAsset(std::move(asset)) {}
    explicit PavroAsset(Engine::AssetAddress address)
        : assetType(PavroKit::AssetType::ByAddress), addressedAsset(std::move(address)) {}

    PavroKit::AssetType AssetType() const { return assetType; }
    void SetAssetType(PavroKit::AssetType type) { assetType = type; }
    const Ref<T>& DirectAsset() const { return directAsset; }
    void SetDirectAsset(Ref<T> asset) { directAsset = std::move(asset); }

    bool IsDirectAsset() const { return assetType == PavroKit::AssetType::Direct; }
    bool HasReference() const {
        return IsDirectAsset() ? bool(directAsset) : IsByAddress() && !addressedAsset.path.empty();
    }

    /// These two know of direct references and of finished asynchronous loads, but not of a blocking `Load`.
    bool IsLoaded() const { return IsDirectAsset() || (IsByAddress() && loads.IsLoaded()); }
    Ref<T> LoadedAsset() const {
        if (IsDirectAsset())
            return directAsset;
        return IsByAddress() ? loads.LoadedAsset().template As<T>() : nullptr;
    }

    Ref<T> Load() const {
        if (IsDirectAsset())
            return directAsset;
        return IsByAddress() ? loads.Load(addressedAsset, &Engine::AssetHandle::Load<T>).template As<T>() : nullptr;
    }

    /// Answers inside the call when the asset is at hand, else on the next frame. A second call joins a pending load.
    void LoadAsync(Callback<Ref<T>> onLoad, Callback<> onFail = nullptr) const {
        if (IsDirectAsset())
            onLoad(directAsset);
        else if (IsByAddress())
            loads.LoadAsync(
                addressedAsset, &Engine::AssetHandle::LoadAsync<T>,
                [onLoad = std::move(onLoad)](const Ref<Engine::Object>& asset) { onLoad(asset.As<T>()); },
                std::move(onFail));
        else
            onFail();
    }

    /// Gives an addressed asset back, and cancels a pending load.
    void Release() const {
        if (IsByAddress())
            loads.Release();
    }

private:
    bool IsByAddress() const { return assetType == PavroKit::AssetType::ByAddress; }

    bool ReadShortForm(const Engine::ContentNode& node, Engine::ContentReader& reader) {
        if (node.Find("assetType") || node.Find("directAsset") || node.Find("addressedAsset"))
            return false;

        const Engine::ContentNode* address = node.Entries().size() == 1 ? node.Find("address") : nullptr;
        *this = {};
        if (address) {
            assetType = PavroKit::AssetType::ByAddress;
            reader.Read(addressedAsset, *address);
        } else {
            reader.Read(directAsset, node);
        }
        return true;
    }

    PavroKit::AssetType assetType = PavroKit::AssetType::Direct;
    Ref<T> directAsset;
    Engine::AssetAddress addressedAsset;

    mutable AddressedAsset loads;
};

}
