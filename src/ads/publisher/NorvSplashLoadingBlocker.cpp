/*
 * Adds one splash exit blocker per uninitialized SDK and lifts each when that SDK reports in.
 */
#include "ads/publisher/NorvSplashLoadingBlocker.h"

#include "ads/sdk/Sdks.h"
#include "presentation/scenes/SplashScreen.h"

namespace PavroKit::Ads {

namespace {

void HoldSplashFor(ISdk& sdk, std::string_view blockerId) {
    if (sdk.IsInitialized())
        return;
    SplashScreen::AddExitBlocker(blockerId);
    // The captured view outlives this call only because both ids are literals; one built at run
    // time would dangle.
    sdk.OnInitialized().Add([blockerId] { SplashScreen::RemoveExitBlocker(blockerId); });
}

}

void NorvSplashLoadingBlocker::Initialize() {
    if (!SplashScreen::IsInSplashScreen())
        return;
    HoldSplashFor(PublisherSdk(), "norv_core");
    HoldSplashFor(MediationSdk(), "max");
}

}
