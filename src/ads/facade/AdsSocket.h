#pragma once

#include "ads/sdk/PavroAdInfo.h"
#include "core/Core.h"

namespace PavroKit::Ads {

using AdEvent = Event<const PavroAdInfo&>;

/// Everything that happens to ads: a socket raises these, and `PavroAds` raises its own set after them.
struct AdEvents {
    /// The events of one of the two full-screen formats, for code that treats both alike.
    struct FullScreen {
        Event<>&loadRequest, &loadFail;
        AdEvent &loaded, &showRequest, &showFail, &show, &start, &end, &click;
    };

    FullScreen Of(AdFormat format) {
        if (format == AdFormat::Rewarded)
            return {OnRewardedVideoLoadRequest, OnRewardedVideoLoadFail, OnRewardedVideoLoaded,
                    OnRewardedVideoShowRequest, OnRewardedVideoShowFail, OnRewardedVideoShow,
                    OnRewardedVideoStart,       OnRewardedVideoEnd,      OnRewardedVideoClick};
        return {OnInterstitialLoadRequest, OnInterstitialLoadFail, OnInterstitialLoaded,
                OnInterstitialShowRequest, OnInterstitialShowFail, OnInterstitialShow,
                OnInterstitialStart,       OnInterstitialEnd,      OnInterstitialClick};
    }

    Event<> OnRewardedVideoLoadRequest, OnRewardedVideoLoadFail;
    AdEvent OnRewardedVideoLoaded, OnRewardedVideoShowRequest, OnRewardedVideoShowFail, OnRewardedVideoShow,
        OnRewardedVideoStart, OnRewardedVideoEnd, OnRewardedVideoClick;

    Event<> OnInterstitialLoadRequest, OnInterstitialLoadFail;
    AdEvent OnInterstitialLoaded, OnInterstitialShowRequest, OnInterstitialShowFail, OnInterstitialShow,
        OnInterstitialStart, OnInterstitialEnd, OnInterstitialClick;

    Event<> OnBannerShowFail, OnBannerHide;
    AdEvent OnBannerShowRequest, OnBannerShow, OnBannerClick;

    AdEvent OnRevenueCollected;
};

/// A back end of `PavroAds`. `source` is the placement's name, and every callback is optional.
///
/// A show raises its request event first. One that cannot happen raises the failure event and calls `onFail`; one that
/// is displayed raises Show and then Start, and End when it has closed, which is also when `onComplete` is called.
class AdsSocket : public AdEvents, public Engine::Tracked {
public:
    virtual bool IsReady() const = 0;
    virtual void Initialize() = 0;

    virtual void LoadInterstitialAd(Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad) = 0;
    virtual void ShowInterstitialAd(std::string_view source, Callback<> onShow, Callback<> onComplete,
                                    Callback<> onFail) = 0;
    virtual void LoadRewardedAd(Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad) = 0;
    virtual void ShowRewardedAd(std::string_view source, Callback<> onShow, Callback<> onReward, Callback<> onComplete,
                                Callback<> onFail) = 0;
    virtual void ShowBannerAd(std::string_view source) = 0;
    virtual void HideBannerAd() = 0;

    /// Its SDK is initialized.
    Event<> OnReady;
};

}
