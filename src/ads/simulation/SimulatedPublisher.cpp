/*
 * Plays the publisher's SDK on top of the mediation SDK. Once mediation is initialized, both
 * full-screen formats are loaded and then loaded again after each show or failure. One show runs
 * at a time; its callbacks wait in a shared slot until the mediation reports call them.
 */
#include "ads/simulation/SimulatedPublisher.h"

namespace PavroKit::Ads {

namespace {

constexpr std::string_view adUnit = "publisher";
constexpr float reloadSeconds = 2;

}

IPublisherSdk& PublisherSdk() {
    return SimulatedPublisher::Current();
}

IPublisherAds& PublisherAds() {
    return SimulatedPublisherAds::Current();
}

void SimulatedPublisher::Report(const MissionEvent& event) {
    std::string line = fmt::format("Analytics: mission {} type={} name={} id={}", Engine::EnumName(event.kind),
                                   event.type, event.name, event.id);
    if (event.userScore)
        line += fmt::format(" score={}", *event.userScore);
    if (event.attempt)
        line += fmt::format(" attempt={}", *event.attempt);
    if (event.failureReason)
        line += " reason=" + *event.failureReason;
    Engine::Log::Info(line);
}

SimulatedPublisherAds::SimulatedPublisherAds() {
    MediationSdk().WhenInitialized({this, [this] {
                                        KeepStocked(AdFormat::Interstitial);
                                        KeepStocked(AdFormat::Rewarded);
                                    }});
}

void SimulatedPublisherAds::KeepStocked(AdFormat format) {
    const auto close = [this, format] {
        MediationSdk().Load(format, adUnit);
        // The slot is emptied before the callback runs, so that onClosed can start a show of the
        // other format without being refused or having its callbacks wiped. It is empty already
        // when the show was not started through TryShow.
        if (const auto ended = std::exchange(running, std::nullopt))
            ended->onClosed();
    };
    auto& reports = MediationSdk().ReportsOf(format);
    reports.loadFailed.Add(this, [this, format] { LoadAgainLater(format); });
    // Has to be reported before hidden, which empties the slot.
    reports.rewardReceived.Add(this, [this] {
        if (running)
            running->onRewarded();
    });
    reports.hidden.Add(this, close);
    reports.displayFailed.Add(this, close);
    MediationSdk().Load(format, adUnit);
}

Task SimulatedPublisherAds::LoadAgainLater(AdFormat format) {
    co_await Engine::RealSeconds(reloadSeconds);
    MediationSdk().Load(format, adUnit);
}

bool SimulatedPublisherAds::IsReady(AdFormat format) const {
    return MediationSdk().IsReady(format, adUnit);
}

// True means that the show was accepted, not that it was displayed: a later displayFailed still
// ends in onClosed, without a reward. After false, neither callback is called.
bool SimulatedPublisherAds::TryShow(AdFormat format, std::string_view placement, Callback<> onRewarded,
                                    Callback<> onClosed) {
    if (refusesShows || running || !IsReady(format))
        return false;
    running = Show{std::move(onRewarded), std::move(onClosed)};
    MediationSdk().Show(format, adUnit, placement);
    return true;
}

void SimulatedPublisherAds::ShowBanner() {
    MediationSdk().CreateBanner(adUnit);
    MediationSdk().ShowBanner(adUnit);
}

void SimulatedPublisherAds::HideBanner() {
    MediationSdk().HideBanner(adUnit);
}

}
