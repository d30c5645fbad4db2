// What the game needs of the two outside SDKs. On a desktop, simulations stand behind these interfaces.
#pragma once

#include "ads/sdk/PavroAdInfo.h"
#include "core/Core.h"

namespace PavroKit::Ads {

/// An SDK that becomes usable some time after the launch.
class ISdk {
public:
    virtual ~ISdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual Event<>& OnInitialized() = 0;

    /// Calls back at once when it is initialized, and else as soon as it is.
    void WhenInitialized(Callback<> callback) {
        if (IsInitialized())
            callback();
        else
            OnInitialized().Add(std::move(callback));
    }
};

/// The ad-mediation SDK. It never answers inside a call.
class IMediationSdk : public ISdk {
public:
    enum class UserGeography { Unknown, GDPR, Other };

    struct Configuration {
        UserGeography consentFlowUserGeography = UserGeography::Unknown;
    };

    struct ConsentError {
        std::string code;
        std::string message;
    };

    /// A banner reports only loads, clicks and revenue.
    struct Reports {
        Event<const PavroAdInfo&> loaded;
        Event<> loadFailed;
        Event<const PavroAdInfo&> displayed;
        Event<const PavroAdInfo&> displayFailed;
        Event<const PavroAdInfo&> clicked;
        Event<const PavroAdInfo&> revenuePaid;
        Event<const PavroAdInfo&> rewardReceived;
        Event<const PavroAdInfo&> hidden;
    };

    virtual Configuration GetConfiguration() const = 0;
    virtual Reports& ReportsOf(AdFormat format) = 0;

    virtual void Load(AdFormat format, std::string_view adUnit) = 0;
    virtual bool IsReady(AdFormat format, std::string_view adUnit) const = 0;
    virtual void Show(AdFormat format, std::string_view adUnit, std::string_view placement) = 0;

    /// At the bottom centre.
    virtual void CreateBanner(std::string_view adUnit) = 0;
    virtual void ShowBanner(std::string_view adUnit) = 0;
    virtual void SetBannerPlacement(std::string_view adUnit, std::string_view placement) = 0;
    virtual void SetBannerBackground(std::string_view adUnit, Color color) = 0;
    virtual void HideBanner(std::string_view adUnit) = 0;

    virtual void ShowConsentFlowForExistingUser(Callback<const std::optional<ConsentError>&> onCompleted) = 0;
};

struct MissionEvent {
    enum class Kind { Started, Completed, Failed, Step };

    Kind kind;
    std::string type;
    std::string name;
    int id = 0;
    std::optional<int> userScore;
    std::optional<int> attempt;
    std::optional<std::string> failureReason;
};

/// The core of the publisher's SDK, with its analytics.
class IPublisherSdk : public ISdk {
public:
    virtual void Report(const MissionEvent& event) = 0;
};

/// The ads of the publisher's SDK, which wraps the mediation SDK and loads through it by itself.
class IPublisherAds {
public:
    virtual ~IPublisherAds() = default;

    virtual bool IsReady(AdFormat format) const = 0;
    /// False when it refuses. Every show that starts ends with `onClosed`.
    virtual bool TryShow(AdFormat format, std::string_view placement, Callback<> onRewarded, Callback<> onClosed) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

// Each starts to set itself up when it is first asked for.
IMediationSdk& MediationSdk();
IPublisherSdk& PublisherSdk();
IPublisherAds& PublisherAds();

}
