/*
 * Turns the events of a `Healthy` into an animated slider. `Hook` subscribes the bar and then
 * starts its modules; from there an event picks a duration, `Update` fixes the start and the
 * target, and `Draw` writes the slider and raises `HealthUpdated` for the modules. `Unhook` undoes
 * this, and must run while `healthy` is still the one that was hooked.
 */
#include "combat/health/bar/HealthBar.h"

#include "core/logging/PavroDebugger.h"
#include "core/routines/CompactCouroutines.h"
#include "core/utilities/Annotations.h"
#include "engine/ui/Slider.h"

namespace PavroKit::Healthies {

namespace {
constexpr std::string_view logTag = "Health Bar";
constexpr float shortestAnimation = 0.001f;
}

ENGINE_DESCRIBE(HealthBarModule) {}

void HealthBarModule::Initialize(Ref<HealthBar> owner) {
    healthBar = std::move(owner);
    if (IsSetUp())
        OnInitialize();
    else
        PavroDebugger::Log(logTag, fmt::format("{} is missing a reference.", GetType().Name()), LogType::Error,
                           healthBar.Get());
}

// Takes the bar's `Healthy` anew at each enabling. A module that is not set up gets none, which
// keeps it out of all that follows.
void HealthBarModule::OnEnabled() {
    healthy = IsSetUp() ? healthBar->Healthy() : nullptr;
    if (!healthy)
        return;

    OnHooked();
    if (healthy->IsInitialized())
        OnHealthyInitialized();
    else
        healthy->Events().OnInitialize.Add(this, &HealthBarModule::OnHealthyInitialized);
}

// `healthy` is not cleared, so `OnUnhooked` can still read from it.
void HealthBarModule::OnDisabled() {
    healthBar->HealthUpdated.Remove(this);
    if (healthy)
        healthy->Events().RemoveListener(this);
    if (IsSetUp())
        OnUnhooked();
}

ENGINE_DESCRIBE(HealthBar) {
    type.Annotate(PolymorphicListContainerAttribute{"modules", true, "Module", "Modules"}, "modules");
    ENGINE_FIELD(healthy);
    ENGINE_FIELD(bar);
    ENGINE_FIELD(damageTakenUpdateDuration);
    ENGINE_FIELD(healUpdateDuration);
    ENGINE_FIELD(maxHealthUpdateDuration);
    ENGINE_FIELD(reviveUpdateDuration);
}

void HealthBar::SetHealthy(Ref<Healthies::Healthy> newHealthy) {
    if (newHealthy == healthy)
        return;

    Unhook();
    healthy = std::move(newHealthy);
    Hook();
}

void HealthBar::OnCreated() {
    Base::OnCreated();
    InitializeModules();
    if (!bar)
        PavroDebugger::Log(logTag, "The bar has no slider.", LogType::Error, this);
}

void HealthBar::InitializeModules() {
    if (!std::exchange(modulesInitialized, true))
        ForEachModule([this](HealthBarModule& module) { module.Initialize(this); });
}

void HealthBar::Hook() {
    if (!healthy)
        return;

    // `SetHealthy` also hooks a bar that is disabled, or has never been active.
    InitializeModules();
    HealthyEvents& events = healthy->Events();
    // A bar that was given its `Healthy` while disabled is hooked again once it is enabled;
    // without this it would be subscribed twice.
    events.RemoveListener(this);

    if (healthy->IsInitialized())
        OnHealthyInitialized();
    else
        events.OnInitialize.Add(this, &HealthBar::OnHealthyInitialized);
    events.OnTakenDamage.Add(this, &HealthBar::OnTakenDamage);
    events.OnHeal.Add(this, &HealthBar::OnHeal);
    events.OnMaxHealthChange.Add(this, &HealthBar::OnMaxHealthChange);
    events.OnRevive.Add(this, &HealthBar::OnRevive);
    Play();
}

void HealthBar::Unhook() {
    if (healthy)
        healthy->Events().RemoveListener(this);
    updating.Stop();
    Stop();
}

void HealthBar::Update(float duration) {
    updating.Stop();
    // Starts from what is on screen, not from the last target: a blend from 100 to 60 that is cut
    // at 80 by a hit down to 40 goes on from 80 to 40.
    start = displayed;
    target = {healthy->CurrentHealth(), healthy->CurrentMaxHealth()};

    // The default damage duration of 0 comes this way, so a hit shows at once.
    if (duration < shortestAnimation)
        Draw(target);
    else
        updating = CompactCouroutines::StartCompactCoroutine(this, 0, duration, false, {this, &HealthBar::DrawStep});
}

void HealthBar::DrawStep(float t) {
    // A blend may miss its end by a hair, which a number that is rounded up would show as a whole point.
    Draw(t >= 1
             ? target
             : Reading{Math::Lerp(start.health, target.health, t), Math::Lerp(start.maxHealth, target.maxHealth, t)});
}

// The reading is kept and raised even without a slider, so modules still get their values from
// such a bar.
void HealthBar::Draw(Reading reading) {
    displayed = reading;
    if (bar)
        bar->SetValue(HealthRatio(reading.health, reading.maxHealth));
    HealthUpdated.Raise(reading.health, reading.maxHealth);
}

}
