/*
 * Lists the settings fields for the engine and chooses ad units by format and platform. A lookup
 * picks the format first, and then Pick takes one of that format's two stored strings.
 */
#include "ads/sockets/SocketSettings.h"

#include "core/device/PavroApplication.h"

namespace PavroKit::Ads {

ENGINE_DESCRIBE(AdsSocketSettings) {
    ENGINE_FIELD(enabled);
    ENGINE_FIELD(interstitialAdUnitAndroid);
    ENGINE_FIELD(rewardedAdUnitAndroid);
    ENGINE_FIELD(bannerAdUnitAndroid);
    ENGINE_FIELD(interstitialAdUnitIOS);
    ENGINE_FIELD(rewardedAdUnitIOS);
    ENGINE_FIELD(bannerAdUnitIOS);
    ENGINE_FIELD(apsEnabled);
    ENGINE_FIELD(apsTestMode);
    ENGINE_FIELD(amazonAppIdAndroid);
    ENGINE_FIELD(amazonInterstitialAdUnitAndroid);
    ENGINE_FIELD(amazonRewardedAdUnitAndroid);
    ENGINE_FIELD(amazonBannerAdUnitAndroid);
    ENGINE_FIELD(amazonAppIdIOS);
    ENGINE_FIELD(amazonInterstitialAdUnitIOS);
    ENGINE_FIELD(amazonRewardedAdUnitIOS);
    ENGINE_FIELD(amazonBannerAdUnitIOS);
    ENGINE_FIELD(debugLogs);
}

// Empty because the type adds no fields to those it inherits; the same goes for the one below.
ENGINE_DESCRIBE(MaxAdsSocketSettings) {}

ENGINE_DESCRIBE(NorvAdsSocketSettings) {}

const std::string& AdsSocketSettings::AdUnit(AdFormat format) const {
    if (format == AdFormat::Banner)
        return BannerAdUnit();
    return format == AdFormat::Rewarded ? RewardedAdUnit() : InterstitialAdUnit();
}

// Returns one of its arguments by reference, so callers must pass strings that live on, such as
// members, and never temporaries.
const std::string& AdsSocketSettings::Pick(const std::string& android, const std::string& ios) {
    return PavroApplication::Platform() == RuntimePlatform::IPhone ? ios : android;
}

}
