/*
 * Puts one set of functions and events in front of whichever ad socket was installed last.
 * Requests go down to that socket; its events come back through Relay, which updates the flags,
 * raises the facade's own event and then does follow-up work such as the next load or a retry. All
 * of it shares the one State that Facade returns. Until SetActiveSocket has run, loads and
 * interstitials fail, while a rewarded ad grants its reward at once.
 */
#include "ads/facade/PavroAds.h"

#include "ads/facade/LoadRetry.h"
#include "ads/facade/PavroAdsSettings.h"
#include "core/logging/PavroDebugger.h"
#include "core/settings/PavroSettings.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Store.h"
#include "presentation/layout/SafeAreas.h"

namespace PavroKit::Ads {

namespace {

constexpr std::string_view logTag = "Pavro Ads";
constexpr std::string_view noSocket =
    "No active socket assigned, make sure to have a script that inherits from AdsSocket.";

// What the facade knows of one full-screen format, changed only by relayed events. isPlaying
// already holds from the show request, before anything is displayed, until the end or a failure.
struct FormatState {
    bool isLoaded = false;
    bool isPlaying = false;
    LoadRetry retry;
};

struct State {
    Ref<PavroAdsSettings> settings;
    /// The last is the active one. Those before it are not stopped, and so are kept.
    std::vector<std::shared_ptr<AdsSocket>> sockets;
    /// Owns the listeners on the active socket, which end when it is replaced.
    std::unique_ptr<Engine::Tracked> connection;
    AdEvents events;

    Ref<InterstitialAlert> defaultInterstitialAlert;
    Ref<InterstitialAlert> interstitialAlertOverride;
    CancellationSource alertCTS;

    ByFormat<FormatState> formats;
    bool isVideoAdPlaying = false;
    bool isBannerVisible = false;
    bool noAdsEnabled = false;
};

State& Facade() {
    return Engine::Global<State>();
}

/// The active socket; none, after an error, without one.
AdsSocket* RequireSocket(std::string_view consequence = {}) {
    if (!Facade().sockets.empty())
        return Facade().sockets.back().get();
    PavroDebugger::Log(logTag, fmt::format("{}{}", noSocket, consequence), LogType::Error);
    return nullptr;
}

void AutoLoad(AdFormat format) {
    if (PavroAds::Settings().AutoLoads(format))
        format == AdFormat::Rewarded ? PavroAds::LoadRewardedAd() : PavroAds::LoadInterstitialAd();
}

void OnSocketReady() {
    AutoLoad(AdFormat::Interstitial);
    AutoLoad(AdFormat::Rewarded);
}

void UpdateSafeAreas() {
    const PavroAdsSettings& settings = PavroAds::Settings();
    // Relies on ShowBannerAd and HideBannerAd changing the flag before they call the socket, so
    // that it is already right when the socket's banner event leads here.
    if (Facade().isBannerVisible)
        PavroSafeAreas::UpdateArea(settings.bannerSafeAreaTopMargin, settings.bannerSafeAreaBotMargin,
                                   settings.bannerSafeAreaLeftMargin, settings.bannerSafeAreaRightMargin);
    else
        PavroSafeAreas::UpdateAreaUsingDefaultMargins();
}

/// Raises the facade's event for each of the socket's, between the change of the flags and the follow-up.
template <class... Args>
void Relay(Event<Args...>& from, Event<Args...>& to, Callback<> before = {}, Callback<> after = {}) {
    // The listeners belong to the connection, so replacing it in SetActiveSocket cuts the old
    // socket off. The target is captured by reference, which holds because it lives in the global
    // State. Hooks that were left out are empty callbacks, and calling one does nothing.
    from.Add(Facade().connection.get(), [&to, before, after](Args... args) {
        before();
        to.Raise(args...);
        after();
    });
}

void RelayFullScreen(AdsSocket& socket, AdFormat format) {
    FormatState& state = Facade().formats[format];
    const auto setPlaying = [&state](bool playing) { Facade().isVideoAdPlaying = state.isPlaying = playing; };
    const auto markLoaded = [&state] {
        state.isLoaded = true;
        state.retry.NoteSuccess();
    };
    const auto markUnloaded = [&state] { state.isLoaded = false; };
    // Builds a hook and changes nothing by itself. An ad is spent once it shows or fails to show,
    // so both cases unload it and differ only in the playing flag.
    const auto markUsedUp = [=](bool playing) {
        return [=] {
            markUnloaded();
            setPlaying(playing);
        };
    };
    const auto retryLoad = [&state, format] {
        // The setting is checked here and again in AutoLoad when the wait is over, so switching
        // automatic loading off in between stops the retry.
        if (PavroAds::Settings().AutoLoads(format))
            PavroDebugger::Log(logTag, state.retry.Schedule(format, [format] { AutoLoad(format); }), LogType::Verbose);
    };
    // Loading the next interstitial is left to the socket.
    const auto loadNext = [format] {
        if (format == AdFormat::Rewarded)
            AutoLoad(format);
    };

    const auto from = socket.Of(format);
    const auto to = Facade().events.Of(format);
    Relay(from.loadRequest, to.loadRequest);
    Relay(from.loadFail, to.loadFail, markUnloaded, retryLoad);
    Relay(from.loaded, to.loaded, markLoaded);
    Relay(from.showRequest, to.showRequest, [=] { setPlaying(true); });
    Relay(from.showFail, to.showFail, markUsedUp(false), loadNext);
    Relay(from.show, to.show, markUsedUp(true));
    Relay(from.start, to.start, markUnloaded);
    // The next rewarded load is requested only after the listeners have run, so RVButton's refresh
    // on this event comes before it.
    Relay(from.end, to.end, [=] { setPlaying(false); }, loadNext);
    Relay(from.click, to.click);
}

void RelayEvents(AdsSocket& socket) {
    AdEvents& events = Facade().events;
    RelayFullScreen(socket, AdFormat::Rewarded);
    RelayFullScreen(socket, AdFormat::Interstitial);
    Relay(socket.OnBannerShowRequest, events.OnBannerShowRequest);
    Relay(socket.OnBannerShowFail, events.OnBannerShowFail);
    Relay(socket.OnBannerShow, events.OnBannerShow, &UpdateSafeAreas);
    Relay(socket.OnBannerHide, events.OnBannerHide, &UpdateSafeAreas);
    Relay(socket.OnBannerClick, events.OnBannerClick);
    Relay(socket.OnRevenueCollected, events.OnRevenueCollected);
}

/// The frame's commit, which holds all that led up to the ad, goes to the disk at once, with all that waits: the ad
/// comes after the frame, in the frames that follow.
void SaveBeforeAd() {
    if (PavroAds::Settings().savePrefsOnAdShow)
        Engine::Store::SaveNow();
}

Task ShowAfterAlert(Ref<InterstitialAlert> alert, CancellationToken token, Callback<> show, Callback<> onCanceled) {
    // Without an alert the ad follows directly, with no wait. With one, only Success leads to the
    // ad; any other result calls onCanceled, not the request's onFailed.
    if (!alert || co_await alert->Show(token) == BoolOperationResult::Success) {
        show();
    } else {
        PavroDebugger::Log(logTag, "Interstitial alert wasn't completed successfully, cancelling interstitial call.",
                           LogType::Info);
        onCanceled();
    }
}

}

void PavroAds::FetchSettings() {
    Facade().settings = PavroSettings::GetSettings<PavroAdsSettings>();
}

const PavroAdsSettings& PavroAds::Settings() {
    auto& settings = Facade().settings;
    if (!settings) {
        settings = Engine::CreateAsset<PavroAdsSettings>();
        // These two switches default to true in the class, so they have to be turned off by hand
        // here; the others already start as false.
        settings->savePrefsOnAdShow = settings->cancelInterstitialAlertOnSceneChange = false;
    }
    return *settings;
}

void PavroAds::AttemptInitialization() {
    const PavroAdsSettings& settings = Settings();
    if (!settings.enabled)
        return;

    if (settings.defaultInterstitialAlert) {
        Facade().defaultInterstitialAlert = Engine::Clone(settings.defaultInterstitialAlert);
        Facade().defaultInterstitialAlert->Owner()->KeepAcrossScenes();
    }
    if (settings.noAdsSF) {
        // The current value is applied first, because the listener hears only later changes. Those
        // are rounded before the test: 0.4 gives 0 and leaves the switch off, 0.6 gives 1 and
        // turns it on.
        SetNoAds(settings.noAdsSF->ValueInt() > 0);
        settings.noAdsSF->OnValueChange().Add([](float value) { SetNoAds(Math::RoundToInt(value) > 0); });
    }
    Engine::Scenes::OnLoaded().Add([] {
        if (Settings().cancelInterstitialAlertOnSceneChange)
            Facade().alertCTS.Cancel();
    });
}

void PavroAds::SetActiveSocket(std::shared_ptr<AdsSocket> newSocket) {
    State& state = Facade();
    // Appended before Initialize runs, so that a request made from there already finds this socket
    // as the active one. The reference survives growth of the vector, since it points to the
    // socket and not to the element.
    AdsSocket& socket = *state.sockets.emplace_back(std::move(newSocket));
    PavroDebugger::Log(logTag, fmt::format("Ad socket was set ({0}).", Engine::NameOf(typeid(socket))), LogType::Info);
    state.connection = std::make_unique<Engine::Tracked>();

    socket.Initialize();
    if (socket.IsReady())
        OnSocketReady();
    socket.OnReady.Add(state.connection.get(), [] { OnSocketReady(); });
    RelayEvents(socket);
}

AdEvents& PavroAds::Events() {
    return Facade().events;
}

void PavroAds::LoadRewardedAd(Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad) {
    if (AdsSocket* socket = RequireSocket())
        socket->LoadRewardedAd(std::move(onSuccessfullyLoaded), std::move(onFailedToLoad));
    else
        onFailedToLoad();
}

void PavroAds::ShowRewardedAd(std::string_view source, Callback<> onShow, Callback<> onReward, Callback<> onComplete,
                              Callback<> onFailed) {
    // What a video pays for is bought with it, and goes to the disk with the frame that grants it.
    Callback<> granted = [onReward = std::move(onReward)] {
        onReward();
        Engine::Store::SaveNow();
    };
    if (AdsSocket* socket = RequireSocket(" Will succeed for now.")) {
        SaveBeforeAd();
        socket->ShowRewardedAd(source, std::move(onShow), std::move(granted), std::move(onComplete),
                               std::move(onFailed));
    } else {
        // onShow is not called on this path: the caller gets the reward and then the completion,
        // both within this call.
        granted();
        onComplete();
    }
}

void PavroAds::LoadInterstitialAd(Callback<> onSuccessfullyLoaded, Callback<> onFailedToLoad) {
    if (AdsSocket* socket = RequireSocket())
        socket->LoadInterstitialAd(std::move(onSuccessfullyLoaded), std::move(onFailedToLoad));
    else
        onFailedToLoad();
}

void PavroAds::ShowInterstitialAd(std::string_view source, Callback<> onShow, Callback<> onComplete,
                                  Callback<> onFailed, Callback<> onCanceledDuringAlert, bool ignoreAlert) {
    if (IsNoAdsEnabled() || !RequireSocket())
        return onFailed();

    SaveBeforeAd();
    // Everything is copied, since the alert can outlast this call and a string_view might then
    // point at text that is gone. The socket is looked up again when the ad starts, so one
    // installed during the alert shows it; the check above still holds then, because sockets are
    // never removed.
    const auto show = [=, source = std::string(source)] {
        RequireSocket()->ShowInterstitialAd(source, onShow, onComplete, onFailed);
    };
    ShowAfterAlert(ignoreAlert ? nullptr : InterstitialAlert(), Facade().alertCTS.Renew(), show,
                   std::move(onCanceledDuringAlert));
}

Ref<InterstitialAlert> PavroAds::InterstitialAlert() {
    const State& state = Facade();
    return state.interstitialAlertOverride ? state.interstitialAlertOverride : state.defaultInterstitialAlert;
}

void PavroAds::SetInterstitialAlertOverride(Ref<Ads::InterstitialAlert> alert) {
    Facade().interstitialAlertOverride = std::move(alert);
}

void PavroAds::ClearInterstitialAlertOverride() {
    Facade().interstitialAlertOverride = nullptr;
}

void PavroAds::ShowBannerAd(std::string_view source) {
    if (AdsSocket* socket = IsNoAdsEnabled() ? nullptr : RequireSocket()) {
        Facade().isBannerVisible = true;
        socket->ShowBannerAd(source);
    }
}

void PavroAds::HideBannerAd() {
    // The flag is set only once ShowBannerAd has found a socket, so the lookup here succeeds, and
    // a repeated call does nothing. Clearing it first lets the hide event restore the default
    // margins.
    if (std::exchange(Facade().isBannerVisible, false))
        RequireSocket()->HideBannerAd();
}

void PavroAds::SetNoAds(bool enabled) {
    Facade().noAdsEnabled = enabled;
    // ShowBannerAd tests the switch only when called, so a banner that is already up has to be
    // taken down here.
    HideBannerAd();
}

bool PavroAds::IsNoAdsEnabled() {
    return Facade().noAdsEnabled;
}

bool PavroAds::IsRewardedVideoLoaded() {
    // The answer without a socket lets callers such as RVButton go on to ShowRewardedAd, which
    // then grants the reward.
    return Facade().sockets.empty() || Facade().formats[AdFormat::Rewarded].isLoaded;
}

bool PavroAds::IsInterstitialLoaded() {
    return Facade().sockets.empty() || Facade().formats[AdFormat::Interstitial].isLoaded;
}

bool PavroAds::IsVideoAdPlaying() {
    return Facade().isVideoAdPlaying;
}

bool PavroAds::IsRVAdPlaying() {
    return Facade().formats[AdFormat::Rewarded].isPlaying;
}

bool PavroAds::IsInterstitialAdPlaying() {
    return Facade().formats[AdFormat::Interstitial].isPlaying;
}

}
