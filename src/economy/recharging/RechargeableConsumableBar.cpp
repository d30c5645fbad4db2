/*
 * Ties a bar to a rechargeable consumable and draws its cap, fill slider and countdown on top of
 * what the base bar shows. Creation narrows the base's consumable to the rechargeable type;
 * enabling subscribes to its four events and disabling removes them again. Start and completion
 * events refresh the timer object, timer updates redraw only the countdown, and a cap change
 * rewrites the amount text. If the narrowing fails, the reference stays null and the bar runs on
 * the base behaviour alone.
 */
#include "economy/recharging/RechargeableConsumableBar.h"

#include "economy/recharging/RechargeableConsumable.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"

namespace PavroKit::Consumables::UI {

ENGINE_DESCRIBE(RechargeableConsumableBar) {
    ENGINE_FIELD(showRechargeCap);
    ENGINE_FIELD(fillSlider);
    ENGINE_FIELD(showTimer);
    ENGINE_FIELD(timerGO);
    ENGINE_FIELD(timerTxt);
    ENGINE_FIELD(maxValuePrefix);
}

void RechargeableConsumableBar::OnCreated() {
    consumable = scriptableFloat.As<RechargeableConsumable>();
    if (!consumable)
        Engine::Log::Error(fmt::format("The bar {} has no rechargeable consumable.", Name()), this);
    if (timerGO)
        timerGO->SetActive(false);
}

// Events raised while the bar was disabled were missed, so the timer is read afresh after
// subscribing. The slider is set here only under auto update, so a bar that is being held at an
// old amount does not jump when it is enabled.
void RechargeableConsumableBar::OnEnabled() {
    Base::OnEnabled();
    if (!consumable)
        return;

    consumable->OnRechargeStarted().Add(this, &RechargeableConsumableBar::RefreshTimer);
    consumable->OnRechargeCompleted().Add(this, &RechargeableConsumableBar::RefreshTimer);
    consumable->OnRechargeTimerUpdated().Add(this, &RechargeableConsumableBar::ShowCountdown);
    consumable->OnRechargeCapChanged().Add(this, &RechargeableConsumableBar::UpdateAmountTxt);
    RefreshTimer();
    if (AutoUpdate())
        ShowFill(consumable->DisplayValue());
}

void RechargeableConsumableBar::OnDisabled() {
    Base::OnDisabled();
    if (!consumable)
        return;

    consumable->OnRechargeStarted().Remove(this);
    consumable->OnRechargeCompleted().Remove(this);
    consumable->OnRechargeTimerUpdated().Remove(this);
    consumable->OnRechargeCapChanged().Remove(this);
}

void RechargeableConsumableBar::OnDisplayValueChange(float value) {
    Base::OnDisplayValueChange(value);
    ShowFill(value);
}

void RechargeableConsumableBar::UpdateAmountTxt() {
    if (showRechargeCap && consumable)
        ShowProgress("", maxValuePrefix, static_cast<float>(consumable->CurrentRechargeCap()), nullptr);
    else if (DisplaysAsCompact())
        ShowValue("");
    else if (AmountTXT())
        AmountTXT()->SetText(fmt::format("{}{}", DisplayedValue(), maxValuePrefix));
}

// Reads the consumable without a null check: it is reached only from `OnEnabled`, past the guard
// there, and from events that are subscribed past the same guard.
void RechargeableConsumableBar::RefreshTimer() {
    if (showTimer && timerGO)
        timerGO->SetActive(consumable->IsRecharging());
    if (consumable->IsRecharging())
        ShowCountdown(consumable->RemainingRechargeTime());
}

void RechargeableConsumableBar::ShowCountdown(Engine::TimeSpan remaining) {
    // A unit may be overdue until the next tick.
    remaining = std::max(remaining, Engine::TimeSpan());
    if (!showTimer || !timerTxt)
        return;

    // A long wait shows its hours, days included, so that it never reads as a short one.
    if (const int hours = Math::FloorToInt(remaining.TotalHours()); hours > 0)
        timerTxt->SetText(fmt::format("{:02}:{:02}:{:02}", hours, remaining.Minutes(), remaining.Seconds()));
    else
        timerTxt->SetText(fmt::format("{:02}:{:02}", remaining.Minutes(), remaining.Seconds()));
}

// Fill is the share of the recharge cap, so 3 units with a cap of 5 give 0.6. A cap of 0 leaves
// the slider untouched and avoids the division. Units above the cap give a ratio above 1.
void RechargeableConsumableBar::ShowFill(float value) {
    if (fillSlider && consumable && consumable->CurrentRechargeCap() > 0)
        fillSlider->SetValue(value / static_cast<float>(consumable->CurrentRechargeCap()));
}

}
