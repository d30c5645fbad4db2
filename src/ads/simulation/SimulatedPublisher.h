#pragma once

#include "ads/simulation/SimulatedSdk.h"

namespace PavroKit::Ads {

/// Stands in for the core of the publisher's SDK. Its analytics go to the normal log and nowhere else.
class SimulatedPublisher final : public SimulatedSdk<IPublisherSdk> {
public:
    static SimulatedPublisher& Current() { return Engine::Global<SimulatedPublisher>(); }

    void Report(const MissionEvent& event) override;
};

/// Stands in for the publisher's ads, on top of the mediation SDK, which it keeps stocked.
class SimulatedPublisherAds final : public IPublisherAds, public Engine::Tracked {
public:
    static SimulatedPublisherAds& Current() { return Engine::Global<SimulatedPublisherAds>(); }

    SimulatedPublisherAds();

    bool IsReady(AdFormat format) const override;
    bool TryShow(AdFormat format, std::string_view placement, Callback<> onRewarded, Callback<> onClosed) override;
    void ShowBanner() override;
    void HideBanner() override;

    /// While this is set, no show starts.
    bool refusesShows = false;

private:
    struct Show {
        Callback<> onRewarded;
        Callback<> onClosed;
    };

    void KeepStocked(AdFormat format);
    Task LoadAgainLater(AdFormat format);

    std::optional<Show> running;
};

}
