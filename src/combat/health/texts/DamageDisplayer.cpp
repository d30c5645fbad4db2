/*
 * Shows floating damage texts at a target, taken from three pools for normal, critical and missed
 * hits. Initialize checks the settings and has the pools rebuilt on every scene load from then on.
 * Settings and pools live in one global state, and as long as it holds no settings, display
 * requests do nothing.
 */
#include "combat/health/texts/DamageDisplayer.h"

#include "combat/health/texts/DamageText.h"
#include "core/logging/PavroDebugger.h"
#include "core/settings/PavroSettings.h"
#include "engine/math/Random.h"
#include "engine/scene/Scenes.h"

namespace PavroKit {

namespace {

using TextPool = DynamicPool<DamageText>;

struct State {
    /// None while the service is off.
    Ref<DamageDisplayerSettings> settings;
    TextPool textPool;
    TextPool criticalTextPool;
    TextPool missTextPool;
};

// The clone has to be in the pool before Initialize, which sets the pool up again after the old
// units were let go.
void Rebuild(TextPool& pool, const Ref<DamageText>& textTemplate) {
    pool.Uninitialize();

    // The copy starts inactive, or it would rise at once.
    textTemplate->Owner()->SetActive(false);
    pool.AddUnit(Engine::Clone(textTemplate));
    // The template is shared, so its inactive state must not outlast the cloning.
    textTemplate->Owner()->SetActive(true);
    pool.Initialize();
}

// Uses the settings and templates unchecked, because it is only subscribed once Initialize has
// found them all.
void RebuildPools() {
    State& state = Engine::Global<State>();
    Rebuild(state.textPool, state.settings->DamageTextPrefab);
    Rebuild(state.criticalTextPool, state.settings->CriticalDamageTextPrefab);
    Rebuild(state.missTextPool, state.settings->MissDamageTextPrefab);
}

}

ENGINE_DESCRIBE(DamageDisplayerSettings) {
    ENGINE_FIELD(Enabled);
    ENGINE_FIELD(DamageTextPrefab);
    ENGINE_FIELD(CriticalDamageTextPrefab);
    ENGINE_FIELD(MissDamageTextPrefab);
    ENGINE_FIELD(SpawnRandomRange);
}

void DamageDisplayer::Initialize() {
    const auto settings = PavroSettings::GetSettings<DamageDisplayerSettings>();
    if (!settings || !settings->Enabled)
        return;
    if (!settings->DamageTextPrefab || !settings->CriticalDamageTextPrefab || !settings->MissDamageTextPrefab) {
        PavroDebugger::Log("Damage Displayer", "All three text templates must be set.", LogType::Error, settings.Get());
        return;
    }

    Engine::Global<State>().settings = settings;
    Engine::Scenes::OnLoaded().Add(&RebuildPools);
}

void DamageDisplayer::DisplayDamageOnTarget(const ITargetPoint& target, const Healthies::HitInfo& hitInfo) {
    State& state = Engine::Global<State>();
    if (!state.settings)
        return;

    TextPool& pool = hitInfo.isCritical ? state.criticalTextPool
                     : hitInfo.isMissed ? state.missTextPool
                                        : state.textPool;
    // The pool may have nothing to give, and then the hit goes without a text.
    const Ref<DamageText> text = pool.RequestUnit(nullptr, false);
    if (!text)
        return;

    // Damage is shown as a whole number, so 12.3 reads 12. The text is also handed the pool it
    // came from.
    text->SetText(hitInfo.isMissed ? "Dodged" : std::to_string(Math::RoundToInt(hitInfo.damage)), &pool);
    // Scatters the texts, so that quick hits on one target do not cover each other. A range of 0.5
    // moves a text by at most 0.5 in any direction.
    text->Owner()->SetPosition(target.TargetPoint()->Position() +
                               Engine::Random::InsideUnitSphere() * state.settings->SpawnRandomRange);
    // Activated last, since a text starts to rise once it is active and needs its words and place
    // by then.
    text->Owner()->SetActive(true);
}

}
