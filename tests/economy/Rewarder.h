// The two roads by which the meta game rewards the player, as fixtures: the rewards screen and rewarded videos.
#pragma once

#include "ads/Startup.h"
#include "economy/Wallet.h"
#include "economy/rewards/ItemRewarder.h"

namespace Testing {

inline constexpr const char* rewardsScreenTemplate = R"(
components:
  - !Engine::Canvas {}
  - !Engine::Raycaster {}
  - !PavroKit::KUI::UIElementsGroup { AnimatedElements: ["@Slots"], UseUnscaledTime: true, DeactivateWhileInvisible: true }
  - !PavroKit::Consumables::RewardsScreen
    slotsPool: { pool: ["@Slot"], poolHolder: "@Slots" }
    barsPool: { pool: ["@Bar"], poolHolder: "@Bars" }
    barsHolder: "@Bars"
    screenUIEG: "@"
    claimBtn: "@Claim"
    claimBtnUIE: "@Claim"
children:
  - { name: Slots, components: [!Engine::Rect {}, !PavroKit::KUI::UIElement {}], children: [{ from: Slot }] }
  - { name: Bars, children: [{ from: Bar }] }
  - name: Claim
    components:
      - !Engine::Rect {}
      - !Engine::Image {}
      - !PavroKit::KButton {}
      - !PavroKit::KUI::UIElement { MenuDependent: false, UseUnscaledTime: true }
)";

/// On top of `WithWallet`. The screen's button is called "Claim".
inline TestApp::Options WithRewardsScreen(TestApp::Options options) {
    options.files["RewardsScreen.template.yaml"] = rewardsScreenTemplate;
    options.files["Pavro Settings/Rewarder.asset.yaml"] =
        "!PavroKit::ItemRewarderSettings { Enabled: true, ScreenPrefab: RewardsScreen }";
    options.hooks.emplace_back(&PavroKit::Consumables::ItemRewarder::Initialize);
    return options;
}

/// On top of `WithWallet`. The simulated mediation has a video ready half a second after the launch.
inline TestApp::Options WithVideos(TestApp::Options options) {
    options.files.insert({
        {"Pavro Settings/Ads.asset.yaml", "!PavroKit::Ads::PavroAdsSettings { autoLoadRewardedAds: true }"},
        {"Pavro Settings/Max.asset.yaml", "!PavroKit::Ads::MaxAdsSocketSettings { enabled: true }"},
        {"Pavro Settings/Norv.asset.yaml", "!PavroKit::Ads::NorvAdsSocketSettings { enabled: false }"},
    });
    std::ranges::copy(PavroKit::AdsStartupHooks(), std::back_inserter(options.hooks));
    return options;
}

}
