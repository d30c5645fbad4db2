/*
 * Requests interstitials on a play-time schedule, and provides a countdown alert and a component
 * that installs an alert override in PavroAds. InterstitialScene first works through an initial
 * delay whose progress is kept in the store, then repeats on an interval, with its timers stopped
 * until an ad callback reports back. TimerInterstitialAlert::Show is a coroutine, and its latest
 * run owns the countdown.
 */
#include "ads/components/Interstitials.h"

#include "ads/facade/PavroAds.h"
#include "core/influences/TimeScaler.h"
#include "core/logging/PavroDebugger.h"
#include "engine/storage/Store.h"

namespace PavroKit::Ads {

namespace {

// The spelling is part of the saved data: changing it would restart the initial delay for existing
// players.
constexpr std::string_view passedTimeKey = "INITIAL_INTERSITIAL_PASSED_TIME";
constexpr std::string_view alertTimeScaleId = "timerInterstitialAlert";

}

ENGINE_DESCRIBE(InterstitialScene) {
    ENGINE_FIELD(sourceName);
    ENGINE_FIELD(initialInterstitialDelay);
    ENGINE_FIELD(interstitialInterval);
    ENGINE_FIELD(resetTimerOnRVUse);
}

void InterstitialScene::OnEnabled() {
    if (resetTimerOnRVUse)
        PavroAds::Events().OnRewardedVideoShow.Add(this, [this] { interstitialTimer = 0; });
}

void InterstitialScene::OnDisabled() {
    PavroAds::Events().OnRewardedVideoShow.Remove(this);
    if (!passedInitialInterstitial)
        StorePassedTime();
}

void InterstitialScene::OnStarted() {
    initialInterstitialPassedTime = Engine::Store::GetFloat(passedTimeKey);
    passedInitialInterstitial = initialInterstitialPassedTime >= initialInterstitialDelay;
}

void InterstitialScene::StorePassedTime() const {
    // Empty if the component is disabled before it started; writing then would overwrite the saved
    // progress.
    if (initialInterstitialPassedTime)
        Engine::Store::SetFloat(passedTimeKey, *initialInterstitialPassedTime);
}

void InterstitialScene::FrameUpdate() {
    if (intersitialIsBeingDisplayed)
        return;

    // This also runs during the initial delay. With a delay of 20, an interval of 10 and nothing
    // stored, it stands near 20 when the delay ends, so the request follows on the next frame.
    // With 15 stored it stands near 5, and about 5 more seconds pass.
    interstitialTimer += Time::Delta();
    if (!passedInitialInterstitial) {
        // Read when the component started, which comes before its first frame.
        initialInterstitialPassedTime = initialInterstitialPassedTime.value_or(0) + Time::Delta();
        passedInitialInterstitial = initialInterstitialPassedTime > initialInterstitialDelay;
        if (passedInitialInterstitial)
            StorePassedTime();
    } else if (interstitialTimer > interstitialInterval) {
        RequestInterstitial();
    }
}

void InterstitialScene::RequestInterstitial() {
    const Callback<> countAgain(this, [this] {
        intersitialIsBeingDisplayed = false;
        interstitialTimer = 0;
    });
    // Without an owner, because the game must thaw also when this component's scene has gone during the ad.
    const auto freeze = [id = sourceName] { TimeScaler::SetTimeScale(id, 0); };
    const auto thaw = [id = sourceName, countAgain] {
        countAgain();
        TimeScaler::RemoveTimeScaleControl(id);
    };

    // Set before the call, so that a callback run within it can clear the flag again.
    intersitialIsBeingDisplayed = true;
    PavroAds::ShowInterstitialAd(sourceName, freeze, thaw, thaw, countAgain);
    interstitialTimer = 0;
}

ENGINE_DESCRIBE(TimerInterstitialAlert) {
    ENGINE_FIELD(time);
    ENGINE_FIELD(freezeTime);
}

Engine::TaskOf<BoolOperationResult> TimerInterstitialAlert::Show(CancellationToken cancellationToken) {
    // Identifies this call, so that after each wait it can tell whether a later Show has taken
    // over.
    const int run = ++latestRun;
    auto result = BoolOperationResult::Canceled;
    try {
        if (freezeTime)
            TimeScaler::SetTimeScale(alertTimeScaleId, 0);
        currentTimer = time;
        OnShow.Raise();

        while (currentTimer > 0 && !cancellationToken.IsCancelled()) {
            // Real time keeps the countdown moving while the time scale is 0.
            currentTimer -= Time::RealDelta();
            co_await Engine::NextFrame();
            // The countdown, and hiding it, now belong to the newer run.
            if (run != latestRun)
                co_return BoolOperationResult::Canceled;
        }
        // A countdown that has run out counts as success even if cancellation arrived during the
        // last wait. A time of 0 succeeds without waiting a frame.
        if (currentTimer <= 0) {
            currentTimer = 0;
            result = BoolOperationResult::Success;
        }
    } catch (const std::exception& error) {
        PavroDebugger::Log(
            "Pavro Ads - Timer Intersitial Alert",
            fmt::format("An error has occured while trying to display the intersitial timer alert. {}", error.what()),
            LogType::Error, this);
        result = BoolOperationResult::Fail;
    }
    // Reached after success, cancellation and a caught error alike, so the time scale is released
    // each time; only a superseded run skips it.
    Hide();
    co_return result;
}

void TimerInterstitialAlert::Hide() {
    if (freezeTime)
        TimeScaler::RemoveTimeScaleControl(alertTimeScaleId);
    OnHide.Raise();
}

ENGINE_DESCRIBE(InterstitialAlertSetter) {
    ENGINE_FIELD(alert);
    ENGINE_FIELD(assignOnEnable);
    ENGINE_FIELD(removeOnDisable);
    ENGINE_METHOD(Assign);
    ENGINE_METHOD(Clear);
}

void InterstitialAlertSetter::OnEnabled() {
    // With both flags off, the override changes only through direct calls to Assign and Clear.
    if (assignOnEnable)
        Assign();
}

void InterstitialAlertSetter::OnDisabled() {
    if (removeOnDisable)
        Clear();
}

void InterstitialAlertSetter::Assign() {
    PavroAds::SetInterstitialAlertOverride(alert);
}

void InterstitialAlertSetter::Clear() {
    PavroAds::ClearInterstitialAlertOverride();
}

}
