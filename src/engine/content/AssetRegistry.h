#pragma once

#include "engine/content/DataAsset.h"

namespace Engine {

/// Makes assets, enables them once everything that they refer to is filled, and ends them with the launch.
class AssetRegistry {
public:
    /// Holds enabling back while it lives; the outermost one enables whatever was filled meanwhile.
    class Batch {
    public:
        Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();
    };

    /// A new asset that is not enabled yet. Without a resource path it lives only while something refers to it.
    static Ref<DataAsset> Make(const Type& type, std::string name, std::string resourcePath = {});
    /// Its fields are set: it is enabled when the batch ends.
    static void NoteFilled(DataAsset& asset);
    static void DestroyAll();
};

}
