#include "economy/recharging/RechargeableConsumable.h"

#include "engine/storage/Store.h"

namespace PavroKit::Consumables {

using Engine::DateTime;
using Engine::Store;

namespace {

// Saves hold these straight after the authored id, even an empty one.
constexpr const char* capKey = "RECHARGE_CAP";
constexpr const char* lastTimeKey = "RECHARGE_LAST_TIME";
constexpr const char* sentFullChargeKey = "SENT_FULL_CHARGE";

}

ENGINE_DESCRIBE(RechargeableConsumable) {
    type.Menu("Pavro Kit/Consumables/Rechargeable Consumable");
    // A unit every second at the quickest, up to ten years; the recharges since the last launch are counted.
    ENGINE_FIELD(rechargeDuration).Range(1, 315360000);
    ENGINE_FIELD(autoRechargeCap).Range(0, 100000);
    ENGINE_FIELD(onRechargeStarted);
    ENGINE_FIELD(onRechargeTimerUpdated);
    ENGINE_FIELD(onRechargeCompleted);
    ENGINE_FIELD(onRechargeCapChanged);
}

void RechargeableConsumable::OnEnabled() {
    Base::OnEnabled();
    if (const auto& capVariable = autoRechargeCap.ScriptableVariable())
        capVariable->OnValueChange().Add(this, &RechargeableConsumable::OnCapChange);
}

void RechargeableConsumable::OnDisabled() {
    Base::OnDisabled();
    if (const auto& capVariable = autoRechargeCap.ScriptableVariable())
        capVariable->OnValueChange().Remove(this, &RechargeableConsumable::OnCapChange);
}

void RechargeableConsumable::OnInitialized() {
    Base::OnInitialized();
    savedCap = Store::GetInt(id + capKey, CurrentRechargeCap());
    lastRechargeTime = DateTime::Parse(Store::GetString(id + lastTimeKey)).value_or(PavroDateTime::Now());
    sentFullChargeNotification = Store::GetInt(id + sentFullChargeKey) == 1;
}

void RechargeableConsumable::SaveRechargeData() const {
    Store::SetInt(id + capKey, CurrentRechargeCap());
    Store::SetString(id + lastTimeKey, lastRechargeTime.ToString());
    Store::SetInt(id + sentFullChargeKey, sentFullChargeNotification);
}

int RechargeableConsumable::MissingUnits() const {
    return Math::ToInt(std::max(static_cast<double>(CurrentRechargeCap()) - ValueInt(), 0.0));
}

int RechargeableConsumable::SecondsUntilFullyCharged() const {
    if (MissingUnits() == 0)
        return 0;

    const double laterUnits = autoRechargeCap.Value() - (Value() + 1);
    return Math::ToInt(Math::RoundToInt(RemainingRechargeTime().TotalSeconds()) +
                       std::trunc(rechargeDuration.TimeSpan().TotalSeconds() * laterUnits));
}

void RechargeableConsumable::InitializeTimer() {
    CalculateRecharges();
    if (!isRechargining && MissingUnits() > 0)
        StartRecharging(lastRechargeTime);
    isTimerInitialized = true;
}

void RechargeableConsumable::RechargeTick() {
    CalculateRecharges();
    if (MissingUnits() == 0)
        StopRecharging();
}

bool RechargeableConsumable::Deduct(float value, bool hidden) {
    if (!Base::Deduct(value, hidden))
        return false;

    if (!isRechargining && Value() < static_cast<float>(CurrentRechargeCap()))
        StartRecharging(PavroDateTime::Now());
    return true;
}

void RechargeableConsumable::StartRecharging(DateTime startTime) {
    isRechargining = true;
    lastRechargeTime = startTime;
    SaveRechargeData();
    onRechargeStarted.Raise();
}

void RechargeableConsumable::StopRecharging() {
    isRechargining = false;
    SaveRechargeData();
    onRechargeCompleted.Raise();
}

void RechargeableConsumable::CalculateRecharges() {
    const int missing = MissingUnits();
    if (missing == 0)
        return;

    // A time to come was stored under a clock that was ahead, or before a move to the west: waiting for it would hold
    // every unit back until then, so the unit under way starts again.
    const DateTime now = PavroDateTime::Now();
    if (lastRechargeTime > now) {
        lastRechargeTime = now;
        SaveRechargeData();
    }

    if (const int due = DueUnits(now, missing); due > 0) {
        // In whole durations, so that the timer keeps its phase.
        lastRechargeTime += rechargeDuration.TimeSpan() * due;
        SaveRechargeData();
        Add(static_cast<float>(due));
    }
    onRechargeTimerUpdated.Raise(RemainingRechargeTime());
}

int RechargeableConsumable::DueUnits(DateTime now, int missing) const {
    const Engine::TimeSpan duration = rechargeDuration.TimeSpan();
    // Units fall due as each whole duration after the stored time is passed; with no duration all fall due at once.
    const auto isDue = [&](int units) { return now > lastRechargeTime + duration * units; };
    if (duration <= Engine::TimeSpan())
        return isDue(1) ? missing : 0;

    // The quotient is close, and the exact test settles the unit on either side of it.
    const double whole = std::ceil((now - lastRechargeTime).TotalSeconds() / duration.TotalSeconds()) - 1;
    int due = Math::ToInt(std::clamp(whole, 0.0, static_cast<double>(missing)));
    while (due < missing && isDue(due + 1))
        ++due;
    while (due > 0 && !isDue(due))
        --due;
    return due;
}

void RechargeableConsumable::OnCapChange() {
    if (!isTimerInitialized)
        return;

    const int newCap = CurrentRechargeCap();
    if (newCap >= savedCap) {
        if (isRechargining)
            StopRecharging();
        if (const int missing = MissingUnits(); missing > 0)
            Add(static_cast<float>(missing));
    } else if (!isRechargining) {
        StartRecharging(PavroDateTime::Now());
    }

    savedCap = newCap;
    SaveRechargeData();
    onRechargeCapChanged.Raise();
}

ENGINE_DESCRIBE(RechargeableConsumablesManager) {
    ENGINE_FIELD(tickInterval);
    ENGINE_FIELD(consumables);
}

Routine RechargeableConsumablesManager::InitializeNextFrame() {
    co_await Engine::NextFrame();
    if (std::erase_if(consumables, std::not_fn(&Ref<RechargeableConsumable>::Get)) > 0)
        Engine::Log::Error(fmt::format("The recharge manager {} has an empty entry.", Name()), this);

    for (const auto& consumable : consumables)
        consumable->InitializeTimer();
    isInitialized = true;
}

void RechargeableConsumablesManager::FrameUpdate() {
    if (!isInitialized)
        return;
    if (remainingTimeToTick > 0) {
        remainingTimeToTick -= Time::RealDelta();
        return;
    }

    remainingTimeToTick = tickInterval;
    for (const auto& consumable : consumables)
        if (consumable->IsRecharging())
            consumable->RechargeTick();
}

}
