/*
 * Drives the mediation SDK directly and keeps both full-screen formats loaded. Callbacks are
 * stored per format, and listeners registered once at initialization look them up when a report
 * arrives. Loads by callers and by the socket itself go through the same Load, so both are
 * announced alike.
 */
#include "ads/sockets/PavroMaxAdSocket.h"

#include "ads/facade/PavroAds.h"
#include "ads/facade/PavroAdsSettings.h"
#include "ads/sdk/Sdks.h"
#include "core/settings/PavroSettings.h"

namespace PavroKit::Ads {

void PavroMaxAdSocket::AttemptInitialization() {
    if (const auto settings = PavroSettings::GetSettings<MaxAdsSocketSettings>(); settings && settings->enabled)
        PavroAds::SetActiveSocket(std::make_shared<PavroMaxAdSocket>(settings));
}

void PavroMaxAdSocket::OnSdkInitialized() {
    constexpr std::array fullScreenFormats{AdFormat::Interstitial, AdFormat::Rewarded};
    // Listeners run in the order in which they came: the caller hears first, then the events, then the next load.
    for (const AdFormat format : fullScreenFormats)
        AnswerCallers(format);
    FollowReports("Banner ad displayed.", "Banner ad failed to display.");
    for (const AdFormat format : fullScreenFormats)
        KeepLoaded(format);
}

void PavroMaxAdSocket::AnswerCallers(AdFormat format) {
    auto& reports = MediationSdk().ReportsOf(format);
    // The listeners hold a reference to the state rather than copies of the callbacks, so they
    // call whatever was stored last. The state is a member of the socket, so its address stays the
    // same.
    const FormatState& stored = formats[format];
    reports.loaded.Add(this, [&stored] { stored.onSuccessfullyLoaded(); });
    reports.loadFailed.Add(this, [&stored] { stored.onFailedToLoad(); });
    reports.displayed.Add(this, [&stored] { stored.show.onShow(); });
    reports.displayFailed.Add(this, [&stored] { stored.show.onFail(); });
    reports.hidden.Add(this, [&stored] { stored.show.onComplete(); });
    reports.rewardReceived.Add(this, [this, &stored] {
        stored.show.onReward();
        Log("Rewarded ad reward received.");
    });
}

// Starts a chain that feeds itself: a load, then a show, then the next load when the ad is hidden
// or fails to display. A failed load is retried through LoadRetry instead, and a successful one is
// noted there.
void PavroMaxAdSocket::KeepLoaded(AdFormat format) {
    auto& reports = MediationSdk().ReportsOf(format);
    LoadRetry& retry = formats[format].retry;
    const Callback<> loadNext(this, [this, format] { AutoLoad(format); });
    reports.loaded.Add(this, [&retry] { retry.NoteSuccess(); });
    reports.loadFailed.Add(this, [this, &retry, format, loadNext] {
        // The setting is read at each failure, so switching automatic loading off stops further
        // retries from being scheduled. Schedule also returns the text to log.
        if (PavroAds::Settings().AutoLoads(format))
            Log(retry.Schedule(format, loadNext));
    });
    reports.displayFailed.Add(loadNext);
    reports.hidden.Add(loadNext);
    loadNext();
}

void PavroMaxAdSocket::AutoLoad(AdFormat format) {
    // Empty callbacks replace the stored ones, so an earlier caller is not told about a load that
    // it did not ask for.
    if (PavroAds::Settings().AutoLoads(format))
        Load(format, {}, {});
}

void PavroMaxAdSocket::LoadInterstitialAd(Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad) {
    Load(AdFormat::Interstitial, std::move(onSuccessfullyLoaded), std::move(onFailedToLoad));
}

void PavroMaxAdSocket::LoadRewardedAd(Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad) {
    Load(AdFormat::Rewarded, std::move(onSuccessfullyLoaded), std::move(onFailedToLoad));
}

void PavroMaxAdSocket::Load(AdFormat format, Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad) {
    // Stored before the SDK is asked, so that they are in place whenever the report comes.
    formats[format].onSuccessfullyLoaded = std::move(onSuccessfullyLoaded);
    formats[format].onFailedToLoad = std::move(onFailedToLoad);
    if (format == AdFormat::Rewarded) {
        Log("Attempting to load a rewarded ad (" + AdUnit(format) + ").");
        OnRewardedVideoLoadRequest.Raise();
    } else {
        OnInterstitialLoadRequest.Raise();
        Log("Attempting to load an interstitial ad (" + AdUnit(format) + ").");
    }
    MediationSdk().Load(format, AdUnit(format));
}

bool PavroMaxAdSocket::CanShow(AdFormat format) const {
    return MediationSdk().IsReady(format, AdUnit(format));
}

// The callbacks are not needed here: OnShowRequested has stored them already, and the listeners
// from AnswerCallers call them as reports arrive.
void PavroMaxAdSocket::Show(AdFormat format, std::string_view source, const ShowCallbacks&) {
    MediationSdk().Show(format, AdUnit(format), source);
}

void PavroMaxAdSocket::ShowBannerAd(std::string_view source) {
    AnnounceBanner(source);
    const std::string& adUnit = AdUnit(AdFormat::Banner);
    // The banner has to exist first: in the simulated SDK, creating it clears the placement, and a
    // background set without a banner has no effect.
    MediationSdk().CreateBanner(adUnit);
    MediationSdk().ShowBanner(adUnit);
    MediationSdk().SetBannerPlacement(adUnit, source);
    MediationSdk().SetBannerBackground(adUnit, PavroAds::Settings().bannerBGColor);
    Log("Showing a banner ad.");
}

void PavroMaxAdSocket::HideBannerAd() {
    MediationSdk().HideBanner(AdUnit(AdFormat::Banner));
    OnBannerHide.Raise();
    Log("Hiding banner ad.");
}

}
