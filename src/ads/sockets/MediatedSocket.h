#pragma once

#include "ads/facade/AdsSocket.h"
#include "ads/sockets/SocketSettings.h"

namespace PavroKit::Ads {

/// What both sockets do: they follow every ad through the mediation SDK's reports, and turn those into events and lines
/// of the log. They differ in whom they ask to load and to show.
class MediatedSocket : public AdsSocket {
public:
    bool IsReady() const override { return maxInitialized; }
    void Initialize() override;

    void ShowInterstitialAd(std::string_view source, Callback<> onShow, Callback<> onComplete, Callback<> onFail) final;
    void ShowRewardedAd(std::string_view source, Callback<> onShow, Callback<> onReward, Callback<> onComplete,
                        Callback<> onFail) final;

protected:
    struct ShowCallbacks {
        Callback<> onShow;
        Callback<> onReward;
        Callback<> onComplete;
        Callback<> onFail;
    };

    MediatedSocket(Ref<AdsSocketSettings> settings, std::string_view logTag)
        : settings(std::move(settings)), logTag(logTag) {}

    /// The SDK is initialized, and the socket about to say that it is ready.
    virtual void OnSdkInitialized() = 0;
    virtual void OnShowRequested(AdFormat, const ShowCallbacks&) {}
    virtual bool CanShow(AdFormat format) const = 0;
    virtual void Show(AdFormat format, std::string_view source, const ShowCallbacks& callbacks) = 0;

    /// Listens to the SDK's reports of all three formats.
    void FollowReports(std::string_view bannerLoadedLine, std::string_view bannerFailedLine);
    void AnnounceBanner(std::string_view source);

    const std::string& AdUnit(AdFormat format) const { return settings->AdUnit(format); }
    /// Writes only with `debugLogs`.
    void Log(std::string_view message) const;

private:
    void RequestShow(AdFormat format, std::string_view source, const ShowCallbacks& callbacks);
    void FollowFullScreen(AdFormat format);
    void FollowRevenue(AdFormat format);

    Ref<AdsSocketSettings> settings;
    std::string_view logTag;
    bool maxInitialized = false;
};

}
