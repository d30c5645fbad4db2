#pragma once

#include "ads/facade/AdsSocket.h"

namespace PavroKit::Ads {

class InterstitialAlert;
class PavroAdsSettings;

/// The game's one door to advertising. It forwards to the installed socket, and adds what all sockets have in common:
/// loading by itself with retries, the alert before an interstitial, the no-ads switch and room for the banner.
/// `source` is the placement's name, and every callback is optional.
class PavroAds {
public:
    /// Start-up hook, after code load.
    static void FetchSettings();
    /// Start-up hook, before the first scene.
    static void AttemptInitialization();
    /// The module, or one with every switch off when there is none.
    static const PavroAdsSettings& Settings();

    static void SetActiveSocket(std::shared_ptr<AdsSocket> socket);
    static AdEvents& Events();

    static void LoadRewardedAd(Callback<> onSuccessfullyLoaded = {}, Callback<> onFailedToLoad = {});
    /// Without a socket, logs an error and grants the reward. The no-ads switch does not apply.
    static void ShowRewardedAd(std::string_view source, Callback<> onShow = {}, Callback<> onReward = {},
                               Callback<> onComplete = {}, Callback<> onFailed = {});

    static void LoadInterstitialAd(Callback<> onSuccessfullyLoaded = {}, Callback<> onFailedToLoad = {});
    /// Returns at once; the alert comes first. A newer request cancels one whose alert is still up.
    static void ShowInterstitialAd(std::string_view source, Callback<> onShow = {}, Callback<> onComplete = {},
                                   Callback<> onFailed = {}, Callback<> onCanceledDuringAlert = {},
                                   bool ignoreAlert = false);

    /// The override while it exists, else the default alert.
    static Ref<Ads::InterstitialAlert> InterstitialAlert();
    static void SetInterstitialAlertOverride(Ref<Ads::InterstitialAlert> alert);
    static void ClearInterstitialAlertOverride();

    static void ShowBannerAd(std::string_view source);
    static void HideBannerAd();

    /// While it is on, interstitials fail at once and banners are ignored.
    static void SetNoAds(bool enabled);
    static bool IsNoAdsEnabled();

    // Both are true without a socket.
    static bool IsRewardedVideoLoaded();
    static bool IsInterstitialLoaded();

    static bool IsVideoAdPlaying();
    static bool IsRVAdPlaying();
    static bool IsInterstitialAdPlaying();
};

}
