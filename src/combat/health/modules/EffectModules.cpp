/*
 * Answers a healthy's hits, heals and death with sounds, particles, damage texts and a colour
 * flash. Most modules here only pass an event on to a player or a displayer. The flash keeps
 * state: it collects materials from its renderers, drives their overlay colour from a routine, and
 * must clear that overlay and destroy the materials itself.
 */
#include "combat/health/modules/EffectModules.h"

#include "audio/players/SFXPlayer.h"
#include "combat/health/texts/DamageDisplayer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/graphics/MeshRenderer.h"

namespace PavroKit::Healthies {

namespace {

// Effects are optional, so an unset one is skipped.
void PlayIfSet(const Ref<Engine::ParticleEffect>& effect) {
    if (effect)
        effect->Play();
}

}

ENGINE_DESCRIBE(HitAndDeathEffectsModule) {
    type.Menu("Effects/Hit & Death Effects");
    ENGINE_FIELD(gotHitAudio);
    ENGINE_FIELD(gotHitPS);
    ENGINE_FIELD(diedAudio);
    ENGINE_FIELD(diedPS);
}

void HitAndDeathEffectsModule::OnEnabled() {
    healthy->Events().OnTakenDamage.Add(this, &HitAndDeathEffectsModule::PlayHit);
    healthy->Events().OnDeath.Add(this, &HitAndDeathEffectsModule::PlayDeath);
}

void HitAndDeathEffectsModule::PlayHit() {
    SFXPlayer::Play(gotHitAudio);
    PlayIfSet(gotHitPS);
}

void HitAndDeathEffectsModule::PlayDeath() {
    SFXPlayer::Play(diedAudio);
    PlayIfSet(diedPS);
}

ENGINE_DESCRIBE(HealingEffectsModule) {
    type.Menu("Effects/Healing Effects");
    ENGINE_FIELD(healingPSTemplate);
    ENGINE_FIELD(healingAudio);
}

void HealingEffectsModule::OnEnabled() {
    healthy->Events().OnHeal.Add(this, &HealingEffectsModule::PlayHeal);
}

void HealingEffectsModule::PlayHeal() {
    // Plays the copy attached at initialization, never the template.
    PlayIfSet(healingPS);
    SFXPlayer::Play(healingAudio);
}

ENGINE_DESCRIBE(HitDamageTextModule) {
    type.Menu("Hit Effects/Hit Damage Text");
}

void HitDamageTextModule::OnEnabled() {
    healthy->Events().OnTakenDamage.Add(this, &HitDamageTextModule::Display);
}

void HitDamageTextModule::Display(Healthy& target, const HitInfo& hit) {
    DamageDisplayer::DisplayDamageOnTarget(target, hit);
}

ENGINE_DESCRIBE(HitFlashModule) {
    type.Menu("Hit Effects/Hit Flash");
    ENGINE_FIELD(flashColor);
    ENGINE_FIELD(duration);
    ENGINE_FIELD(flashCurve);
    ENGINE_FIELD(renderers);
    ENGINE_FIELD(materialOverlayColorName);
}

// The old materials must go first, because CollectMaterials appends to the list without clearing
// it.
void HitFlashModule::UpdateRenderers(std::vector<Ref<Engine::MeshRenderer>> newRenderers) {
    DestroyMaterials();
    renderers = std::move(newRenderers);
    CollectMaterials();
}

void HitFlashModule::OnEnabled() {
    healthy->Events().OnTakenDamage.Add(this, &HitFlashModule::StartFlash);
}

void HitFlashModule::OnDisabled() {
    Base::OnDisabled();
    // A routine stopped midway does not reach its own EndFlash, which would leave the overlay at
    // its last strength.
    flashing.Stop();
    if (isFlashing)
        EndFlash();
}

void HitFlashModule::StartFlash() {
    // Two routines at once would both write the overlay, and the older one would clear it in the
    // middle of the newer flash.
    flashing.Stop();
    flashing = healthy->StartRoutine(Flash());
}

Routine HitFlashModule::Flash() {
    isFlashing = true;
    // A duration of 0 skips the loop, and with it the division by the duration, and goes straight
    // to EndFlash.
    for (const float start = Time::Now(); Time::Now() < start + duration;) {
        Color color = flashColor;
        // The curve scales the alpha of flashColor, and the clamp keeps it from going beyond that.
        // With the default values the curve peaks at 0.28 of 0.25 seconds, so the alpha reaches
        // its full 0.63 after 0.07 seconds and then fades to 0.
        color.a *= Math::Clamp01(flashCurve.Evaluate((Time::Now() - start) / duration));
        SetOverlay(color);
        co_await Engine::NextFrame();
    }
    EndFlash();
}

void HitFlashModule::EndFlash() {
    SetOverlay(Color::Clear);
    isFlashing = false;
}

void HitFlashModule::SetOverlay(Color color) {
    for (const Ref<Engine::Material>& material : materials)
        if (material)
            material->SetColor(materialOverlayColorName, color);
}

// Whatever is collected here is later destroyed by DestroyMaterials, so a material owned by
// something else must stay out of the list.
void HitFlashModule::CollectMaterials() {
    for (const Ref<Engine::MeshRenderer>& renderer : renderers)
        if (renderer)
            // An outline's materials are not copies: they belong to the outline, and have no overlay.
            for (const Ref<Engine::Material>& material : renderer->Materials())
                if (material && !material->IsOutline())
                    materials.push_back(material);
}

void HitFlashModule::DestroyMaterials() {
    for (const Ref<Engine::Material>& material : materials)
        Engine::Destroy(material);
    // Without this, later overlays and a second call would still go through the destroyed
    // materials.
    materials.clear();
}

ENGINE_DESCRIBE(ExternalHealthbarModule) {
    type.Menu("Healthbars/External Healthbar");
}

}
