#pragma once

#include "ads/sdk/Sdks.h"
#include "ads/sockets/MediatedSocket.h"

namespace PavroKit::Ads {

/// The socket that shows through the publisher's SDK. That SDK loads by itself, so a load here only announces itself.
class NorvAdsSocket final : public MediatedSocket {
public:
    /// Start-up hook, before the first scene.
    static void AttemptInitialization();

    explicit NorvAdsSocket(Ref<AdsSocketSettings> settings)
        : MediatedSocket(std::move(settings), "Pavro Norv Ad Socket") {}

    void LoadInterstitialAd(Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad) override;
    void LoadRewardedAd(Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad) override;
    void ShowBannerAd(std::string_view source) override;
    void HideBannerAd() override;

private:
    void OnSdkInitialized() override { FollowReports("Banner ad loaded.", "Banner ad failed to loaded."); }
    bool CanShow(AdFormat format) const override { return ads.IsReady(format); }
    void Show(AdFormat format, std::string_view source, const ShowCallbacks& callbacks) override;

    IPublisherAds& ads = PublisherAds();
};

}
