#pragma once

#include "core/time/PavroDateTime.h"
#include "economy/consumables/Consumable.h"

namespace PavroKit::Consumables {

/// A consumable that refills by the wall clock, one unit per duration up to its recharge cap, also while the game is
/// closed. Its timer moves only while a `RechargeableConsumablesManager` lists it.
class RechargeableConsumable final : public Consumable {
    ENGINE_TYPE(RechargeableConsumable, Consumable);

public:
    int CurrentRechargeCap() const { return autoRechargeCap.ValueInt(); }
    bool IsRecharging() const { return isRechargining; }
    /// Until the next unit is due; it means something only while recharging.
    Engine::TimeSpan RemainingRechargeTime() const { return NextRechargeTime() - PavroDateTime::Now(); }
    /// 0 at or above the recharge cap.
    int SecondsUntilFullyCharged() const;

    /// Grants the units that fell due since the stored time, and starts the timer when some are still missing.
    void InitializeTimer();
    void RechargeTick();

    /// Also starts the timer.
    bool Deduct(float value, bool hidden = false) override;

    Event<>& OnRechargeStarted() { return onRechargeStarted; }
    /// With the time until the next unit.
    Event<Engine::TimeSpan>& OnRechargeTimerUpdated() { return onRechargeTimerUpdated; }
    Event<>& OnRechargeCompleted() { return onRechargeCompleted; }
    Event<>& OnRechargeCapChanged() { return onRechargeCapChanged; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnInitialized() override;

    int MissingUnits() const;
    Engine::DateTime NextRechargeTime() const { return lastRechargeTime + rechargeDuration.TimeSpan(); }

    void StartRecharging(Engine::DateTime startTime);
    void StopRecharging();
    void CalculateRecharges();
    /// How many of the `missing` units have fallen due by `now`.
    int DueUnits(Engine::DateTime now, int missing) const;
    void OnCapChange();
    void SaveRechargeData() const;

    TimeSpanSimple rechargeDuration;
    /// The consumable's own cap is separate, and still bounds every unit.
    PavroFloat autoRechargeCap;
    Event<> onRechargeStarted;
    Event<Engine::TimeSpan> onRechargeTimerUpdated;
    Event<> onRechargeCompleted;
    Event<> onRechargeCapChanged;

    /// When the last unit fell due, or when recharging began.
    Engine::DateTime lastRechargeTime;
    int savedCap = 0;
    bool sentFullChargeNotification = false;
    bool isRechargining = false;
    bool isTimerInitialized = false;
};

/// Starts the timers of its consumables a frame after it has started, and ticks them in real time.
class RechargeableConsumablesManager final : public Component {
    ENGINE_TYPE(RechargeableConsumablesManager, Component);

private:
    void OnStarted() override { StartRoutine(InitializeNextFrame()); }
    void FrameUpdate() override;

    Routine InitializeNextFrame();

    float tickInterval = 1;
    std::vector<Ref<RechargeableConsumable>> consumables;

    float remainingTimeToTick = 0;
    bool isInitialized = false;
};

}
