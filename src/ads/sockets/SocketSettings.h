/*
 * Holds the configuration that the two ad sockets share, with a separate type for each so that
 * they can be looked up, enabled and filled in independently. Sockets ask for an ad unit by format
 * and get the string for the current platform.
 */
#pragma once

#include "ads/sdk/PavroAdInfo.h"
#include "core/settings/SettingsModule.h"

namespace PavroKit::Ads {

/// What the settings of both sockets hold. The getters give the iOS value on an iPhone and the Android one elsewhere.
class AdsSocketSettings : public SettingsModule {
    ENGINE_TYPE(AdsSocketSettings, SettingsModule);

public:
    int Priority() const override { return 51; }

    // The reference points into these settings, so it is valid only while they exist, and it shows
    // later changes to the string. A format that is neither Banner nor Rewarded gives the
    // interstitial unit.
    const std::string& AdUnit(AdFormat format) const;
    const std::string& InterstitialAdUnit() const { return Pick(interstitialAdUnitAndroid, interstitialAdUnitIOS); }
    const std::string& RewardedAdUnit() const { return Pick(rewardedAdUnitAndroid, rewardedAdUnitIOS); }
    const std::string& BannerAdUnit() const { return Pick(bannerAdUnitAndroid, bannerAdUnitIOS); }

    const std::string& AmazonAppId() const { return Pick(amazonAppIdAndroid, amazonAppIdIOS); }
    const std::string& AmazonInterstitialAdUnit() const {
        return Pick(amazonInterstitialAdUnitAndroid, amazonInterstitialAdUnitIOS);
    }
    const std::string& AmazonRewardedAdUnit() const {
        return Pick(amazonRewardedAdUnitAndroid, amazonRewardedAdUnitIOS);
    }
    const std::string& AmazonBannerAdUnit() const { return Pick(amazonBannerAdUnitAndroid, amazonBannerAdUnitIOS); }

    /// Installs the socket at start-up.
    bool enabled = false;
    // These start out empty, and the getters return an empty string as it is, without falling back
    // to the other platform's value.
    std::string interstitialAdUnitAndroid, rewardedAdUnitAndroid, bannerAdUnitAndroid;
    std::string interstitialAdUnitIOS, rewardedAdUnitIOS, bannerAdUnitIOS;

    // A secondary network, which the game itself does not use.
    bool apsEnabled = false;
    bool apsTestMode = false;
    std::string amazonAppIdAndroid, amazonInterstitialAdUnitAndroid, amazonRewardedAdUnitAndroid,
        amazonBannerAdUnitAndroid;
    std::string amazonAppIdIOS, amazonInterstitialAdUnitIOS, amazonRewardedAdUnitIOS, amazonBannerAdUnitIOS;

    // Read again for every message, so a change takes effect without a new socket.
    bool debugLogs = false;

private:
    static const std::string& Pick(const std::string& android, const std::string& ios);
};

// Read by PavroMaxAdSocket, which passes the ad units to the mediation SDK with each load and
// show.
class MaxAdsSocketSettings final : public AdsSocketSettings {
    ENGINE_TYPE(MaxAdsSocketSettings, AdsSocketSettings);

public:
    std::string_view Name() const override { return "Monetization/Pavro Ads/MAX Ads Socket"; }
    std::string_view Description() const override { return "Displaying ads through the ad-mediation SDK."; }
};

// NorvAdsSocket uses these ad units in its log lines and request events only; the publisher's
// interface is given a placement and no ad unit.
class NorvAdsSocketSettings final : public AdsSocketSettings {
    ENGINE_TYPE(NorvAdsSocketSettings, AdsSocketSettings);

public:
    std::string_view Name() const override { return "Monetization/Pavro Ads/Norv Ads Socket"; }
    std::string_view Description() const override { return "Displaying ads through Norv Ads SDK."; }
};

}
