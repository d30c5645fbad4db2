/*
 * Shows ads through the publisher's interface, while their events still come from the mediation
 * reports. Load requests are only logged and announced, and their callbacks are dropped.
 */
#include "ads/sockets/NorvAdsSocket.h"

#include "ads/facade/PavroAds.h"
#include "core/settings/PavroSettings.h"

namespace PavroKit::Ads {

void NorvAdsSocket::AttemptInitialization() {
    if (const auto settings = PavroSettings::GetSettings<NorvAdsSocketSettings>(); settings && settings->enabled)
        PavroAds::SetActiveSocket(std::make_shared<NorvAdsSocket>(settings));
}

void NorvAdsSocket::LoadInterstitialAd(Callback<>, Callback<>) {
    OnInterstitialLoadRequest.Raise();
    Log("Attempting to load an interstitial ad.");
}

void NorvAdsSocket::LoadRewardedAd(Callback<>, Callback<>) {
    Log("Attempting to load a rewarded ad (" + AdUnit(AdFormat::Rewarded) + ").");
    OnRewardedVideoLoadRequest.Raise();
}

void NorvAdsSocket::Show(AdFormat format, std::string_view source, const ShowCallbacks& callbacks) {
    // CanShow has only asked whether an ad is ready, so this can still refuse, for instance while
    // another show is running. onShow follows acceptance and may come before the ad is displayed.
    if (ads.TryShow(format, source, callbacks.onReward, callbacks.onComplete))
        callbacks.onShow();
    else
        callbacks.onFail();
}

void NorvAdsSocket::ShowBannerAd(std::string_view source) {
    ads.ShowBanner();
    AnnounceBanner(source);
    Log("Showing a banner ad.");
}

void NorvAdsSocket::HideBannerAd() {
    ads.HideBanner();
    OnBannerHide.Raise();
    Log("Hiding banner ad.");
}

}
