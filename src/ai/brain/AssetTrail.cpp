/*
 * Detects reference loops by climbing a chain of trails, one for each external asset being copied,
 * from the innermost outwards.
 */
#include "ai/brain/AssetTrail.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit::AI3 {

bool AssetTrail::ReportIfLoop(const DataAsset& next) const {
    // If A names B and B names A, B's link does not match, but A's does. The outermost trail holds
    // two nulls, which match no asset, and ends the climb with false.
    if (&next != original && &next != copy)
        return outer && outer->ReportIfLoop(next);

    PavroDebugger::Log("Brain", fmt::format("{} reaches itself; that reference is ignored.", original->Name()),
                       LogType::Error, original);
    return true;
}

}
