/*
 * Carries the mediation SDK's reports to the socket's events and log, and runs the common part of
 * a show request. After initialization the derived socket registers its listeners, and only then
 * does the socket call itself ready. A request is announced first, then either handed to the
 * derived Show or failed on the spot. What happens to an accepted ad is learned from the reports,
 * not from the request.
 */
#include "ads/sockets/MediatedSocket.h"

#include "ads/sdk/Sdks.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::Ads {

namespace {

// The tables below fill these by position, so a new or moved member has to change in both of them.
struct Lines {
    std::string_view loaded, loadFailed, displayed, displayFailed, clicked, hidden, requested, ready, notReady;
};

constexpr Lines interstitialLines{"Interstitial loaded.",
                                  "Interstitial failed to loaded.",
                                  "Interstitial displayed.",
                                  "Interstitial failed to display.",
                                  "Interstitial clicked.",
                                  "Interstitial hidden.",
                                  "Attempting to show an interstitial ad.",
                                  "An interstitial is ready to be shown. Attempting to show it...",
                                  "An interstitial ad isn't ready. Please load one first."};

constexpr Lines rewardedLines{"Rewarded ad loaded.",
                              "Rewarded ad failed to load.",
                              "Rewarded ad displayed.",
                              "Rewarded ad failed to display.",
                              "Rewarded ad clicked.",
                              "Rewarded ad hidden.",
                              "Attempting to show a rewarded ad.",
                              "A rewarded ad is ready to be shown. Attempting to show it...",
                              "A rewarded ad isn't ready. Please load one first."};

// Any format other than Rewarded gets the interstitial lines; the callers here pass just the two
// full-screen formats.
const Lines& LinesOf(AdFormat format) {
    return format == AdFormat::Rewarded ? rewardedLines : interstitialLines;
}

}

void MediatedSocket::Initialize() {
    MediationSdk().WhenInitialized({this, [this] {
                                        // Listeners are in place before readiness is announced,
                                        // and the flag is set before the event, so a handler of
                                        // OnReady finds IsReady true and can request an ad at
                                        // once.
                                        OnSdkInitialized();
                                        maxInitialized = true;
                                        OnReady.Raise();
                                    }});
}

void MediatedSocket::Log(std::string_view message) const {
    if (settings->debugLogs)
        PavroDebugger::Log(logTag, message, LogType::Info);
}

// Meant to be called once per socket: a second call would add each listener again and double the
// events and log lines. The two texts are kept as views, so they must outlive the socket, as
// string literals do.
void MediatedSocket::FollowReports(std::string_view bannerLoadedLine, std::string_view bannerFailedLine) {
    FollowFullScreen(AdFormat::Interstitial);
    FollowRevenue(AdFormat::Interstitial);
    FollowFullScreen(AdFormat::Rewarded);
    FollowRevenue(AdFormat::Rewarded);
    FollowRevenue(AdFormat::Banner);

    auto& banner = MediationSdk().ReportsOf(AdFormat::Banner);
    banner.loaded.Add(this, [=, this] { Log(bannerLoadedLine); });
    banner.loadFailed.Add(this, [=, this] { Log(bannerFailedLine); });
    banner.clicked.Add(this, [this](const PavroAdInfo& info) { OnBannerClick.Raise(info); });
}

void MediatedSocket::FollowFullScreen(AdFormat format) {
    // Passes a report on with its arguments, first to the event and then to the log; an empty line
    // means that nothing is logged. The members of FullScreen are references, so the capture
    // reaches the event itself and not the local struct.
    const auto follow = [this]<class... Args>(Event<Args...>& report, Event<Args...>& event,
                                              std::string_view line = {}) {
        report.Add(this, [this, &event, line](Args... args) {
            event.Raise(args...);
            if (!line.empty())
                Log(line);
        });
    };
    auto& reports = MediationSdk().ReportsOf(format);
    const FullScreen events = Of(format);
    const Lines& lines = LinesOf(format);
    follow(reports.loaded, events.loaded, lines.loaded);
    follow(reports.loadFailed, events.loadFail, lines.loadFailed);
    // One report feeds two events, show and then start. The line goes with the second, so it is
    // logged once.
    follow(reports.displayed, events.show);
    follow(reports.displayed, events.start, lines.displayed);
    follow(reports.displayFailed, events.showFail, lines.displayFailed);
    follow(reports.clicked, events.click, lines.clicked);
    follow(reports.hidden, events.end, lines.hidden);
}

void MediatedSocket::FollowRevenue(AdFormat format) {
    MediationSdk().ReportsOf(format).revenuePaid.Add(this, [this, format](const PavroAdInfo& info) {
        // The first line is written before the listeners are called and the second after Raise
        // returns, so the log brackets the handing over of the revenue.
        Log(fmt::format("{} ad revenue paid ({} USD).", Engine::EnumName(format), info.Revenue));
        OnRevenueCollected.Raise(info);
        Log(fmt::format("Revenue logged ({0} USD).", info.Revenue));
    });
}

void MediatedSocket::ShowInterstitialAd(std::string_view source, Callback<> onShow, Callback<> onComplete,
                                        Callback<> onFail) {
    // The empty second entry is onReward, which an interstitial does not have.
    RequestShow(AdFormat::Interstitial, source, {std::move(onShow), {}, std::move(onComplete), std::move(onFail)});
}

void MediatedSocket::ShowRewardedAd(std::string_view source, Callback<> onShow, Callback<> onReward,
                                    Callback<> onComplete, Callback<> onFail) {
    RequestShow(AdFormat::Rewarded, source,
                {std::move(onShow), std::move(onReward), std::move(onComplete), std::move(onFail)});
}

void MediatedSocket::RequestShow(AdFormat format, std::string_view source, const ShowCallbacks& callbacks) {
    // Just the ad unit and the placement are given; the other details, such as revenue, are not
    // known before an ad is shown.
    const PavroAdInfo request{AdUnit(format), std::string(source)};
    // Runs even when the request is then refused, and before Show, so a derived socket can store
    // the callbacks in time for the first report.
    OnShowRequested(format, callbacks);
    Of(format).showRequest.Raise(request);
    Log(LinesOf(format).requested);

    if (CanShow(format)) {
        Log(LinesOf(format).ready);
        Show(format, source, callbacks);
    } else {
        Log(LinesOf(format).notReady);
        // No show was started, so no report will follow; the event and the caller have to be told
        // here.
        Of(format).showFail.Raise(request);
        callbacks.onFail();
    }
}

// Raises both events straight away, without waiting for the banner to load.
void MediatedSocket::AnnounceBanner(std::string_view source) {
    const PavroAdInfo request{AdUnit(AdFormat::Banner), std::string(source)};
    OnBannerShowRequest.Raise(request);
    OnBannerShow.Raise(request);
}

}
