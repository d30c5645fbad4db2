#pragma once

#include "ads/facade/LoadRetry.h"
#include "ads/sockets/MediatedSocket.h"

namespace PavroKit::Ads {

/// The socket that loads and shows through the mediation SDK itself. It retries and reloads on its own, beside the
/// facade. The last caller's callbacks stay stored, so that a reward that comes late still arrives.
class PavroMaxAdSocket final : public MediatedSocket {
public:
    /// Start-up hook, before the first scene.
    static void AttemptInitialization();

    explicit PavroMaxAdSocket(Ref<AdsSocketSettings> settings)
        : MediatedSocket(std::move(settings), "Pavro Max Ad Socket") {}

    void LoadInterstitialAd(Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad) override;
    void LoadRewardedAd(Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad) override;
    void ShowBannerAd(std::string_view source) override;
    void HideBannerAd() override;

private:
    struct FormatState {
        Callback<> onSuccessfullyLoaded;
        Callback<> onFailedToLoad;
        ShowCallbacks show;
        LoadRetry retry;
    };

    void OnSdkInitialized() override;
    void OnShowRequested(AdFormat format, const ShowCallbacks& callbacks) override { formats[format].show = callbacks; }
    bool CanShow(AdFormat format) const override;
    void Show(AdFormat format, std::string_view source, const ShowCallbacks& callbacks) override;

    void AnswerCallers(AdFormat format);
    void KeepLoaded(AdFormat format);
    void AutoLoad(AdFormat format);
    void Load(AdFormat format, Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad);

    ByFormat<FormatState> formats;
};

}
