/*
 * Previews what a list of coming changes would do to health and shield, without changing either.
 * `StartPreview` keeps the list, `Predict` plays it in order on copies of the current values, and
 * `ShowPrediction` draws the outcome over the bar. A real change during the preview queues a new
 * prediction for the end of the frame. `EndPreview` restores the colours and the real values.
 */
#include "combat/health/bar/PredictionPreviewModule.h"

#include "combat/health/modules/DamageModules.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"

namespace PavroKit::Healthies {

namespace {

// Rounds up, so a change of 0.2 still reads as 1. Callers pass the size of a change and give its
// direction as the sign.
void ShowRoundedUp(Engine::Label& label, float value, std::string_view sign = "") {
    label.SetText(fmt::format("{}{}", sign, Math::CeilToInt(value)));
}

}

ENGINE_DESCRIBE(PredictionPreviewModule) {
    type.Menu("Prediction Preview");
    ENGINE_FIELD(bar);
    ENGINE_FIELD(barFill);
    ENGINE_FIELD(barCatcher);
    ENGINE_FIELD(barCatcherFill);
    ENGINE_FIELD(number);
    ENGINE_FIELD(changeNumber);
    ENGINE_FIELD(shieldMotionController);
    ENGINE_FIELD(shieldNumber);
    ENGINE_FIELD(shieldbar);
    ENGINE_FIELD(barDamagePreviewColor);
    ENGINE_FIELD(barCatcherDamagePreviewColor);
    ENGINE_FIELD(numberDamagePreviewColor);
    ENGINE_FIELD(barHealPreviewColor);
    ENGINE_FIELD(barCatcherHealPreviewColor);
    ENGINE_FIELD(numberHealPreviewColor);
}

void PredictionPreviewModule::StartPreview(std::vector<HealthChangeData> changes) {
    // Also turns away a module that is not set up, as the base class gives it no `healthy`.
    if (!healthy)
        return;

    currentChanges = std::move(changes);
    isPreviewing = true;
    ShowPrediction();
}

void PredictionPreviewModule::EndPreview() {
    // A refresh that is still queued would draw the prediction again over the restored bar.
    refreshing.Stop();
    isPreviewing = false;
    // This can be called on a module that lacks references, whose normal colours were never read.
    if (!IsSetUp())
        return;

    barFill->SetColor(barNormalColor);
    barCatcherFill->SetColor(barCatcherNormalColor);
    changeNumber->Owner()->SetActive(false);
    if (healthy) {
        ShowHealth(healthy->CurrentHealth());
        ShowShield(CurrentShield(), CurrentShield() > 0);
    }
}

bool PredictionPreviewModule::IsSetUp() const {
    return bar && barFill && barCatcher && barCatcherFill && number && changeNumber;
}

// Runs once, before a preview can tint anything, so these are the authored colours.
void PredictionPreviewModule::OnInitialize() {
    barNormalColor = barFill->Color();
    barCatcherNormalColor = barCatcherFill->Color();
    numberNormalColor = number->Color();
}

void PredictionPreviewModule::OnHooked() {
    healthy->Events().OnHealthChange.Add(this, &PredictionPreviewModule::QueueRefresh);
    shieldModule = healthy->GetModule<ShieldModule>();
    if (shieldModule)
        shieldModule->OnShieldValueChanged().Add(this, &PredictionPreviewModule::QueueRefresh);
}

// The preview ends first, while `healthy` and `shieldModule` are still the ones it was drawn from.
void PredictionPreviewModule::OnUnhooked() {
    if (isPreviewing)
        EndPreview();
    if (shieldModule)
        shieldModule->OnShieldValueChanged().Remove(this);
}

void PredictionPreviewModule::QueueRefresh() {
    if (!isPreviewing)
        return;

    // Replaces the refresh already queued, so several changes in one frame lead to a single
    // redraw.
    refreshing.Stop();
    refreshing = healthBar->StartRoutine(RefreshAtEndOfFrame());
}

Routine PredictionPreviewModule::RefreshAtEndOfFrame() {
    // By then the bar and its other modules have drawn the real change.
    co_await Engine::EndOfFrame();
    if (!currentChanges.empty())
        ShowPrediction();
}

// The order of the changes counts. At 50 health without a shield, gaining 20 shield and then
// taking 30 damage leaves 40 health and no shield; the other way round it leaves 20 health and 20
// shield.
PredictionPreviewModule::Prediction PredictionPreviewModule::Predict() const {
    const float maxHealth = healthy->CurrentMaxHealth();
    Prediction predicted{healthy->CurrentHealth(), healthy->CurrentHealth(), CurrentShield()};

    for (const HealthChangeData& change : currentChanges) {
        switch (change.changeType) {
        case HealthChangeType::Shield:
            predicted.shield += change.value;
            predicted.shieldGained += change.value;
            break;
        case HealthChangeType::Heal:
            predicted.health = Math::Clamp(predicted.health + change.value, 0, maxHealth);
            predicted.unboundedHealth = Math::Clamp(predicted.unboundedHealth + change.value, 0, maxHealth);
            break;
        case HealthChangeType::Damage: {
            const float shieldLeft = std::max(predicted.shield - change.value, 0.f);
            // Only what the shield cannot absorb reaches the health: 50 damage against 20 shield
            // lets 30 through.
            const float through = change.value - (predicted.shield - shieldLeft);
            predicted.health = std::max(predicted.health - through, 0.f);
            // Not held at 0, so that the change number can tell the full size of a deadly hit.
            predicted.unboundedHealth -= through;
            predicted.shield = shieldLeft;
            break;
        }
        }
    }
    return predicted;
}

void PredictionPreviewModule::ShowPrediction() {
    const Prediction predicted = Predict();
    ShowHealth(predicted.health);
    // A shield that the list both adds and uses up is shown as well, with 0 left.
    ShowShield(predicted.shield, CurrentShield() > 0 || predicted.shieldGained > 0);
    barFill->SetColor(barDamagePreviewColor);
    barCatcherFill->SetColor(barCatcherDamagePreviewColor);

    const float health = healthy->CurrentHealth();
    // Hidden when the health stays as it is, as when the shield takes all the damage or a heal
    // meets full health.
    changeNumber->Owner()->SetActive(predicted.health != health);
    changeNumber->SetColor(NumberColor(health, predicted.health));
    // A heal counts only what fits: 30 at 90 of 100 reads "+10". Damage counts in full: 50 at 30
    // health reads "-50", though the bar stops at 0.
    if (predicted.health > health)
        ShowRoundedUp(*changeNumber, predicted.health - health, "+");
    else if (predicted.health < health)
        ShowRoundedUp(*changeNumber, health - predicted.unboundedHealth, "-");
}

// The bar takes the predicted health and the catcher the real one, so the gap between them is the
// change.
void PredictionPreviewModule::ShowHealth(float health) {
    bar->SetValue(HealthRatio(health, healthy->CurrentMaxHealth()));
    barCatcher->SetValue(healthy->NormalizedHealth());
    ShowRoundedUp(*number, health);
    number->SetColor(NumberColor(healthy->CurrentHealth(), health));
}

void PredictionPreviewModule::ShowShield(float shield, bool visible) {
    // These references are optional: `IsSetUp` does not ask for them, and without them the health
    // is still previewed.
    if (!shieldModule || !shieldMotionController || !shieldNumber || !shieldbar)
        return;

    // Copies the bar, so `ShowHealth` must have run before.
    shieldbar->SetValue(bar->Value());
    ShowRoundedUp(*shieldNumber, shield);
    shieldNumber->SetColor(NumberColor(CurrentShield(), shield));
    // Switches only on a difference, so that a refresh does not start the motion again.
    if (visible != shieldMotionController->IsVisible())
        visible ? shieldMotionController->Show(false) : shieldMotionController->Hide(false);
}

Color PredictionPreviewModule::NumberColor(float now, float predicted) const {
    if (predicted == now)
        return numberNormalColor;
    return predicted < now ? numberDamagePreviewColor : numberHealPreviewColor;
}

float PredictionPreviewModule::CurrentShield() const {
    return shieldModule ? shieldModule->CurrentShield() : 0;
}

}
