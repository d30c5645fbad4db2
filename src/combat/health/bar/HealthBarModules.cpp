/*
 * Adds optional parts to a health bar: a trailing slider, a width that follows the maximum, a
 * shield cover, a written number and hiding on death. The trailing slider and the number follow
 * the values that the bar draws, its blends included, while the others listen to the `Healthy` or
 * its `ShieldModule`. The base class drops the listeners on the bar and the `Healthy`; those on
 * the `ShieldModule` are removed here.
 */
#include "combat/health/bar/HealthBarModules.h"

#include "combat/health/modules/DamageModules.h"
#include "core/logging/PavroDebugger.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"

namespace PavroKit::Healthies {

namespace {
constexpr std::string_view deadHider = "dead";
}

ENGINE_DESCRIBE(BarCatcherModule) {
    type.Menu("Bar Catcher");
    ENGINE_FIELD(catchingDuration);
    ENGINE_FIELD(catchEasing);
    ENGINE_FIELD(catcherSlider);
}

void BarCatcherModule::OnHooked() {
    healthBar->HealthUpdated.Add(this, &BarCatcherModule::OnHealthUpdated);
    catching.Stop();
}

void BarCatcherModule::OnHealthyInitialized() {
    // The bar's first value has just started a catch from the authored value, which would undo this.
    catching.Stop();
    catcherSlider->SetValue(healthy->NormalizedHealth());
}

void BarCatcherModule::OnHealthUpdated(float health, float maxHealth) {
    catching.Stop();
    catching = healthBar->StartRoutine(Catch(HealthRatio(health, maxHealth)));
}

Routine BarCatcherModule::Catch(float target) {
    const float from = catcherSlider->Value();
    for (const float start = Time::Now(); Time::Now() < start + catchingDuration;) {
        const float progress = MotionFormulas::GetEaseFloat((Time::Now() - start) / catchingDuration, catchEasing);
        catcherSlider->SetValue(Math::Lerp(from, target, progress));
        co_await Engine::NextFrame();
    }
    // The loop ends before it draws a progress of 1, and with a duration of 0 it never runs, so
    // the exact end is set here.
    catcherSlider->SetValue(target);
}

ENGINE_DESCRIBE(ExpandingModule) {
    type.Menu("Expanding");
    ENGINE_FIELD(expandingBar);
    ENGINE_FIELD(widthPerOneHP);
    ENGINE_FIELD(maxWidth);
    ENGINE_FIELD(expandingDuration);
    ENGINE_FIELD(expandingType);
    ENGINE_FIELD(expandingMotionController);
}

// Listens only from here on, so the width that belongs to the settled maximum is set at once and
// only later changes are animated.
void ExpandingModule::OnHealthyInitialized() {
    healthy->Events().OnMaxHealthChange.Add(this, &ExpandingModule::OnMaxHealthChange);
    expanding.Stop();
    SetWidth(TargetWidth());
}

void ExpandingModule::OnMaxHealthChange() {
    // A run that is cut short skips its `Hide`, so the motion controller stays shown through quick
    // changes until the last run ends.
    expanding.Stop();
    expanding = healthBar->StartRoutine(Expand());
}

Routine ExpandingModule::Expand() {
    if (expandingMotionController)
        expandingMotionController->Show(false);

    const float from = expandingBar->Width();
    const float to = TargetWidth();
    for (const float start = Time::Now(); Time::Now() < start + expandingDuration;) {
        const float progress = MotionFormulas::GetEaseFloat((Time::Now() - start) / expandingDuration, expandingType);
        // Unclamped, so that an easing may overshoot: from 100 to 200, a progress of 1.1 gives
        // 210. This can pass `maxWidth` for a moment, as only the target is clamped.
        SetWidth(Math::LerpUnclamped(from, to, progress));
        co_await Engine::NextFrame();
    }
    // Ends on the easing's own value for 1, so an easing that comes back to 0 there leaves the bar
    // at `from`.
    SetWidth(Math::LerpUnclamped(from, to, MotionFormulas::GetEaseFloat(1, expandingType)));

    if (expandingMotionController)
        expandingMotionController->Hide(false);
}

// With 2 per point and a `maxWidth` of 300, a maximum of 100 gives 200, while one of 200 would
// give 400 and is held at 300.
float ExpandingModule::TargetWidth() const {
    return Math::Clamp(healthy->CurrentMaxHealth() * widthPerOneHP, 0, maxWidth);
}

void ExpandingModule::SetWidth(float width) {
    expandingBar->SetSize({width, expandingBar->Height()});
}

ENGINE_DESCRIBE(HealthBarShieldModule) {
    type.Menu("Shield");
    ENGINE_FIELD(groupMotionController);
    ENGINE_FIELD(shieldValueTXT);
    ENGINE_FIELD(shieldBar);
}

void HealthBarShieldModule::OnHooked() {
    // Looked up at each hooking, since another `Healthy` has another module. Without one, no
    // listener is added, so the handlers below may use `shieldModule` unchecked.
    shieldModule = healthy->GetModule<ShieldModule>();
    if (!shieldModule) {
        PavroDebugger::Log("Health Bar", "The bar shows a shield, but its healthy has no ShieldModule.", LogType::Error,
                           healthBar.Get());
        return;
    }

    shieldModule->OnShieldActivated().Add(this, &HealthBarShieldModule::ShowShield);
    shieldModule->OnShieldDeactivated().Add(this, &HealthBarShieldModule::HideShield);
    shieldModule->OnShieldValueChanged().Add(this, &HealthBarShieldModule::ShowValue);
    healthy->Events().OnHealthChange.Add(this, &HealthBarShieldModule::OnHealthChange);
    // A shield that was up before the hooking has already sent its event.
    if (shieldModule->IsShieldActive())
        ShowShield();
}

// Hides the cover even without a `ShieldModule`, so that it does not linger on a bar that shows
// nobody or someone else.
void HealthBarShieldModule::OnUnhooked() {
    if (shieldModule) {
        shieldModule->OnShieldActivated().Remove(this);
        shieldModule->OnShieldDeactivated().Remove(this);
        shieldModule->OnShieldValueChanged().Remove(this);
    }
    HideShield();
}

void HealthBarShieldModule::ShowShield() {
    // Filled in before it is activated, so that it does not appear with the values of an earlier
    // shield.
    ShowValue(shieldModule->CurrentShield());
    shieldBar->Owner()->SetActive(true);
    groupMotionController->Show(false);
}

void HealthBarShieldModule::HideShield() {
    shieldBar->Owner()->SetActive(false);
    groupMotionController->Hide(false);
}

void HealthBarShieldModule::ShowValue(float shield) {
    // A shield may come before the health is settled; the health change that ends its initialization fills the slider.
    if (healthy->IsInitialized())
        shieldBar->SetValue(healthy->NormalizedHealth());
    // Rounded down, unlike the health: 12.7 points read "12".
    shieldValueTXT->SetText(std::to_string(Math::FloorToInt(shield)));
}

void HealthBarShieldModule::OnHealthChange() {
    // An inactive cover may hold an old value, as `ShowShield` fills it afresh.
    if (shieldModule->IsShieldActive())
        shieldBar->SetValue(healthy->NormalizedHealth());
}

ENGINE_DESCRIBE(NumbersModule) {
    type.Menu("Numbers");
    ENGINE_FIELD(displayMaxHealth);
    ENGINE_FIELD(roundToInt);
    ENGINE_FIELD(numberTXT);
}

void NumbersModule::OnHooked() {
    healthBar->HealthUpdated.Add(this, &NumbersModule::OnHealthUpdated);
}

void NumbersModule::OnHealthUpdated(float health, float maxHealth) {
    text.clear();
    text += Written(health);
    if (displayMaxHealth)
        text.append("/").append(Written(maxHealth));
    numberTXT->SetText(text);
}

// Rounding up turns 12.3 into "13", also for the values in the middle of a blend.
std::string NumbersModule::Written(float number) const {
    return Engine::Format::Float(roundToInt ? std::ceil(number) : number);
}

ENGINE_DESCRIBE(VisibilityModule) {
    type.Menu("Visibility");
    ENGINE_FIELD(hideWhileDead);
    ENGINE_FIELD(motionController);
}

void VisibilityModule::AddHider(std::string_view hiderID, bool instant) {
    // Set before the hider is added, because `Hide` reads it when the first hider makes the
    // receiver call it.
    nextSwitchIsInstant = instant;
    hideControllers.AddController(hiderID);
}

void VisibilityModule::RemoveHider(std::string_view hiderID, bool instant) {
    nextSwitchIsInstant = instant;
    hideControllers.RemoveController(hiderID);
}

void VisibilityModule::OnHealthyInitialized() {
    healthy->Events().OnDeath.Add(this, &VisibilityModule::OnDeath);
    healthy->Events().OnRevive.Add(this, &VisibilityModule::OnRevive);

    // Hiders outlast an unhooking, so three cases are left: a dead owner adds the "dead" hider, a
    // bar without hiders is shown at once, and otherwise only the "dead" hider goes, while those
    // of others keep the bar hidden.
    if (IsHiddenByDeath())
        OnDeath();
    else if (!hideControllers.HasAnyController())
        motionController->Show(true);
    else // It may have missed a revive while it was unhooked, or last have shown someone who died.
        RemoveHider(deadHider, true);
}

void VisibilityModule::OnDeath() {
    if (hideWhileDead)
        AddHider(deadHider, false);
}

void VisibilityModule::OnRevive() {
    if (hideWhileDead)
        RemoveHider(deadHider, false);
}

// Hiders may be added and removed from outside before there is a `Healthy` or its health has
// settled, so both are checked before `IsDead` is read.
bool VisibilityModule::IsHiddenByDeath() const {
    return hideWhileDead && healthy && healthy->IsInitialized() && healthy->IsDead();
}

void VisibilityModule::Hide() {
    if (motionController)
        motionController->Hide(nextSwitchIsInstant);
}

// The last hider may go while the `Healthy` is dead, and the bar then stays hidden. This needs
// `IsDead` to be false by the time `OnRevive` is raised, or a revive would not bring the bar back.
void VisibilityModule::Show() {
    if (motionController && !IsHiddenByDeath())
        motionController->Show(nextSwitchIsInstant);
}

}
