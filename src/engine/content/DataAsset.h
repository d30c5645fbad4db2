#pragma once

#include "engine/object/Object.h"

namespace Engine {

/// Data that lives outside every scene. A loaded one is one shared, mutable object per file for the whole launch; one
/// made at run time lives while a `Ref` points at it, or until it is destroyed.
class DataAsset : public Object {
    ENGINE_TYPE(DataAsset, Object);

public:
    /// Its place in the catalogue ("Consumables/Coins"); empty when it has no file of its own.
    const std::string& ResourcePath() const { return resourcePath; }

protected:
    /// Its fields and the assets that they refer to are filled, and the store can be used.
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

private:
    friend class AssetRegistry;

    const std::string& StoredName() const final { return assetName; }
    void TearDown(TeardownStage stage) final;

    std::string assetName;
    std::string resourcePath;
    bool assetEnabled = false;
};

/// A new, enabled asset with its constructor's defaults.
Ref<DataAsset> CreateAsset(const Type& type, std::string name = {});

template <std::derived_from<DataAsset> T>
Ref<T> CreateAsset(std::string name = {}) {
    return static_cast<T*>(CreateAsset(TypeOf<T>(), std::move(name)).Get());
}

namespace Detail {
Ref<DataAsset> CloneAsset(const DataAsset& original);
}

/// A deep copy named after its source plus "(Clone)", enabled inside the call.
template <std::derived_from<DataAsset> T>
Ref<T> Clone(const Ref<T>& original) {
    return static_cast<T*>(Detail::CloneAsset(*original).Get());
}

}
