#pragma once

#include "ads/facade/InterstitialAlert.h"
#include "ads/sdk/PavroAdInfo.h"
#include "core/settings/SettingsModule.h"
#include "core/variables/ScriptableFloat.h"

namespace PavroKit::Ads {

class PavroAdsSettings final : public SettingsModule {
    ENGINE_TYPE(PavroAdsSettings, SettingsModule);

public:
    int Priority() const override { return 50; }
    std::string_view Name() const override { return "Monetization/Pavro Ads"; }
    std::string_view Description() const override { return "Displaying ads through ad sockets."; }

    bool AutoLoads(AdFormat format) const {
        return format == AdFormat::Rewarded ? autoLoadRewardedAds : autoLoadInterstitialAds;
    }

    /// Governs the default alert, the no-ads value and the scene-change rule; sockets have switches of their own.
    bool enabled = false;
    bool autoLoadInterstitialAds = false;
    bool autoLoadRewardedAds = false;
    Ref<InterstitialAlert> defaultInterstitialAlert;
    bool cancelInterstitialAlertOnSceneChange = true;
    Color bannerBGColor = Color::White;
    // The shares of the screen that are kept free while a banner shows.
    float bannerSafeAreaTopMargin = 0;
    float bannerSafeAreaBotMargin = 0.09f;
    float bannerSafeAreaLeftMargin = 0;
    float bannerSafeAreaRightMargin = 0;
    /// Sends the store's commit of the frame that asks for an ad to the disk at once, without waiting to be merged with
    /// later frames, so that a crash inside the ad loses nothing.
    bool savePrefsOnAdShow = true;
    Ref<ScriptableFloat> noAdsSF;
};

}
