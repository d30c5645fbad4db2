/*
 * Declares a mediation SDK whose answers can be steered from outside: the public fields decide how
 * coming requests turn out, and CloseAd acts on the ad being displayed. Each format has its own
 * stock and reports, while the showing flag is shared by all shows.
 */
#pragma once

#include "ads/simulation/PlaceholderAd.h"
#include "ads/simulation/SimulatedSdk.h"

namespace PavroKit::Ads {

/// Stands in for the ad-mediation SDK, without any network: it shows plainly labelled placeholders, on real time.
class SimulatedMediation final : public SimulatedSdk<IMediationSdk> {
public:
    static constexpr float loadSeconds = 0.2f;
    static constexpr float adSeconds = 3;

    static SimulatedMediation& Current() { return Engine::Global<SimulatedMediation>(); }

    Configuration GetConfiguration() const override { return configuration; }
    Reports& ReportsOf(AdFormat format) override { return reports[format]; }

    void Load(AdFormat format, std::string_view adUnit) override;
    bool IsReady(AdFormat format, std::string_view adUnit) const override;
    void Show(AdFormat format, std::string_view adUnit, std::string_view placement) override;

    void CreateBanner(std::string_view adUnit) override;
    void ShowBanner(std::string_view adUnit) override;
    void SetBannerPlacement(std::string_view adUnit, std::string_view placement) override;
    void SetBannerBackground(std::string_view adUnit, Color color) override;
    void HideBanner(std::string_view adUnit) override;

    void ShowConsentFlowForExistingUser(Callback<const std::optional<ConsentError>&> onCompleted) override;

    bool IsShowingAd() const { return showing; }
    // Tells what was last asked for, so it is true after ShowBanner even if no placeholder could
    // be made.
    bool IsShowingBanner() const { return bannerShown; }
    /// As the player would: a rewarded ad that is closed early gives no reward.
    void CloseAd() { closeRequested = true; }

    // What the next answers will be.
    Configuration configuration{UserGeography::GDPR};
    // Counts down as failures happen: with 2, the next two loads of that format fail and the third
    // succeeds.
    ByFormat<int> loadsToFail;
    ByFormat<int> showsToFail;
    std::optional<ConsentError> consentError;

private:
    enum class Stock { None, Loading, Loaded };

    static PavroAdInfo InfoOf(AdFormat format, std::string_view adUnit, std::string_view placement = {});

    Task Loading(AdFormat format, PavroAdInfo info);
    Task Showing(AdFormat format, PavroAdInfo info, bool fails);
    Engine::TaskOf<bool> Displaying(AdFormat format, PavroAdInfo info);
    Task AskingForConsent(Callback<const std::optional<ConsentError>&> onCompleted);

    ByFormat<Reports> reports;
    ByFormat<Stock> stock;
    bool showing = false;
    // Showing clears this for each ad that gets displayed, and Displaying checks it once a frame.
    bool closeRequested = false;
    Ref<PlaceholderAd> banner;
    PavroAdInfo bannerInfo;
    // Kept apart from the object, so that a ShowBanner before CreateBanner takes effect when the
    // placeholder is made.
    bool bannerShown = false;
};

}
