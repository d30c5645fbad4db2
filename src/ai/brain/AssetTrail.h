#pragma once

#include "core/Core.h"

namespace PavroKit::AI3 {

/// The external trees and state machines that lead to the part of a brain that is being copied. It is what stops an
/// asset that reaches itself from being copied without end.
class AssetTrail {
public:
    AssetTrail() = default;

    /// A copy of `external`, with copies of all that it reaches in turn; none when it is unset. A reference that closes
    /// a loop is reported and unset.
    template <class Asset>
    Ref<Asset> Copy(Ref<Asset>& external) const {
        if (!external || ReportIfLoop(*external))
            return external = nullptr;
        const Ref<Asset> copy = Engine::Clone(external);
        copy->Clone(AssetTrail(this, external.Get(), copy.Get()));
        return copy;
    }

private:
    AssetTrail(const AssetTrail* outer, const DataAsset* original, const DataAsset* copy)
        : outer(outer), original(original), copy(copy) {}

    bool ReportIfLoop(const DataAsset& next) const;

    const AssetTrail* outer = nullptr;
    const DataAsset* original = nullptr;
    /// Where an asset names itself, its copy names the copy.
    const DataAsset* copy = nullptr;
};

}
