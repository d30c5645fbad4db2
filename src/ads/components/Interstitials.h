#pragma once

#include "ads/facade/InterstitialAlert.h"

namespace PavroKit::Ads {

/// Asks for an interstitial at intervals of play time, and freezes the game while one shows.
class InterstitialScene final : public Component {
    ENGINE_TYPE(InterstitialScene, Component);

protected:
    void OnEnabled() override;
    void OnStarted() override;
    void FrameUpdate() override;
    void OnDisabled() override;

private:
    void StorePassedTime() const;
    void RequestInterstitial();

    /// The placement, and the id under which it holds the time scale.
    std::string sourceName;
    /// Play time before the first interstitial, counted across scenes and launches.
    float initialInterstitialDelay = 20;
    float interstitialInterval = 10;
    bool resetTimerOnRVUse = true;

    /// None until it has been read from the store.
    std::optional<float> initialInterstitialPassedTime;
    float interstitialTimer = 0;
    bool passedInitialInterstitial = false;
    bool intersitialIsBeingDisplayed = false;
};

/// An alert that counts down on real time.
class TimerInterstitialAlert final : public InterstitialAlert {
    ENGINE_TYPE(TimerInterstitialAlert, InterstitialAlert);

public:
    Engine::TaskOf<BoolOperationResult> Show(CancellationToken cancellationToken) override;
    void Hide() override;

    /// The seconds left.
    float GetCurrentTimer() const { return currentTimer; }

private:
    float time = 0;
    bool freezeTime = true;

    float currentTimer = 0;
    int latestRun = 0;
};

/// Lets a scene use an alert of its own in place of the default one.
class InterstitialAlertSetter final : public Component {
    ENGINE_TYPE(InterstitialAlertSetter, Component);

public:
    void Assign();
    /// Clears the override, whichever alert it is.
    void Clear();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ref<InterstitialAlert> alert;
    bool assignOnEnable = true;
    bool removeOnDisable = true;
};

}
