/*
 * Imitates a mediation SDK with real-time waits and placeholders. Load fills a format's stock,
 * Show empties it, and the outcome reaches listeners through that format's reports, at least a
 * frame after the call. While one full-screen ad is showing, another Show ends in displayFailed.
 * The banner is a single object that is kept and switched on and off.
 */
#include "ads/simulation/SimulatedMediation.h"

namespace PavroKit::Ads {

namespace {

// Spends one ordered failure: a count of 2 gives true twice and ends at 0, after which the answer
// is false.
bool TakeOne(int& count) {
    if (count <= 0)
        return false;
    --count;
    return true;
}

}

IMediationSdk& MediationSdk() {
    return SimulatedMediation::Current();
}

PavroAdInfo SimulatedMediation::InfoOf(AdFormat format, std::string_view adUnit, std::string_view placement) {
    return {std::string(adUnit),
            std::string(placement),
            Engine::EnumName(format),
            "Simulation",
            "placeholder",
            0.01,
            "exact"};
}

void SimulatedMediation::Load(AdFormat format, std::string_view adUnit) {
    if (stock[format] != Stock::Loading)
        Loading(format, InfoOf(format, adUnit));
}

Task SimulatedMediation::Loading(AdFormat format, PavroAdInfo info) {
    // Stock that is already there is reported again without a new load. It is tested once more
    // after the wait, because Show may have emptied it in between.
    if (stock[format] == Stock::Loaded) {
        co_await Engine::NextFrame();
    } else {
        stock[format] = Stock::Loading;
        co_await Engine::RealSeconds(loadSeconds);
        stock[format] = TakeOne(loadsToFail[format]) ? Stock::None : Stock::Loaded;
        if (stock[format] == Stock::None)
            reports[format].loadFailed.Raise();
    }
    if (stock[format] == Stock::Loaded)
        reports[format].loaded.Raise(info);
}

bool SimulatedMediation::IsReady(AdFormat format, std::string_view) const {
    return stock[format] == Stock::Loaded;
}

void SimulatedMediation::Show(AdFormat format, std::string_view adUnit, std::string_view placement) {
    // TakeOne comes last, so a show that would fail anyway does not use up an ordered failure.
    const bool fails = showing || !IsReady(format, adUnit) || TakeOne(showsToFail[format]);
    stock[format] = Stock::None;
    Showing(format, InfoOf(format, adUnit, placement), fails);
}

Task SimulatedMediation::Showing(AdFormat format, PavroAdInfo info, bool fails) {
    // Marked before the wait, so that a Show arriving during it fails. A failing show leaves the
    // flag alone, since it may belong to an ad still on the screen.
    showing = showing || !fails;
    co_await Engine::NextFrame();
    if (fails) {
        reports[format].displayFailed.Raise(info);
        co_return;
    }

    // Cleared before displayed is raised, so a CloseAd from one of its listeners counts, while one
    // from before the ad does not.
    closeRequested = false;
    reports[format].displayed.Raise(info);
    reports[format].revenuePaid.Raise(info);
    const bool watchedToTheEnd = co_await Displaying(format, info);
    showing = false;
    // The reward comes first, because callers read it when the ad closes.
    if (watchedToTheEnd && format == AdFormat::Rewarded)
        reports[format].rewardReceived.Raise(info);
    reports[format].hidden.Raise(info);
}

Engine::TaskOf<bool> SimulatedMediation::Displaying(AdFormat format, PavroAdInfo info) {
    const auto ad = PlaceholderAd::Open("ads/Placeholder Ad");
    if (ad) {
        ad->onClosed = {this, &SimulatedMediation::CloseAd};
        ad->onClicked = {this, [this, format, info] { reports[format].clicked.Raise(info); }};
    }

    // Without a template the same time passes with nothing to see. The caption rounds up: 2.1
    // seconds left reads as 3.
    for (const float end = Time::RealNow() + adSeconds; Time::RealNow() < end && !closeRequested;) {
        if (ad)
            ad->SetCaption(fmt::format("{} in {}", format == AdFormat::Rewarded ? "Reward" : "Back to the game",
                                       Math::CeilToInt(end - Time::RealNow())));
        co_await Engine::NextFrame();
    }
    if (ad)
        Engine::Destroy(ad->Owner());
    co_return !closeRequested;
}

void SimulatedMediation::CreateBanner(std::string_view adUnit) {
    // This empties the placement, so SetBannerPlacement has to come after CreateBanner.
    bannerInfo = InfoOf(AdFormat::Banner, adUnit);
    if (!banner) {
        banner = PlaceholderAd::Open("ads/Placeholder Banner");
        if (banner) {
            // Reads bannerInfo at the moment of the click, so a placement set after creation is
            // reported too.
            banner->onClicked = {this, [this] { reports[AdFormat::Banner].clicked.Raise(bannerInfo); }};
            banner->Owner()->SetActive(bannerShown);
        }
    }
    Load(AdFormat::Banner, adUnit);
}

void SimulatedMediation::ShowBanner(std::string_view) {
    bannerShown = true;
    if (banner)
        banner->Owner()->SetActive(true);
}

void SimulatedMediation::HideBanner(std::string_view) {
    bannerShown = false;
    if (banner)
        banner->Owner()->SetActive(false);
}

void SimulatedMediation::SetBannerPlacement(std::string_view, std::string_view placement) {
    bannerInfo.Placement = placement;
}

void SimulatedMediation::SetBannerBackground(std::string_view, Color color) {
    if (banner)
        banner->SetBackground(color);
}

void SimulatedMediation::ShowConsentFlowForExistingUser(Callback<const std::optional<ConsentError>&> onCompleted) {
    AskingForConsent(std::move(onCompleted));
}

Task SimulatedMediation::AskingForConsent(Callback<const std::optional<ConsentError>&> onCompleted) {
    co_await Engine::NextFrame();
    // With a consentError, or without the template, no form opens and the answer comes after this
    // one frame.
    if (const auto form = consentError ? nullptr : PlaceholderAd::Open("ads/Placeholder Consent")) {
        form->onClosed = [form] { Engine::Destroy(form->Owner()); };
        // Relies on the reference testing empty once onClosed has destroyed the form's owner.
        while (form)
            co_await Engine::NextFrame();
    }
    onCompleted(consentError);
}

}
