// The modules that turn hits, heals and deaths into sound and light. They still see the lethal hit and the death.
#pragma once

#include "audio/players/SFXClip.h"
#include "combat/health/Healthy.h"
#include "engine/math/Curve.h"

namespace Engine {
class Material;
class MeshRenderer;
}

namespace PavroKit::Healthies {

class HitAndDeathEffectsModule final : public HealthyModule {
    ENGINE_TYPE(HitAndDeathEffectsModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return true; }

    const Ref<Engine::ParticleEffect>& DiedPS() const { return diedPS; }
    void SetDiedPS(Ref<Engine::ParticleEffect> effect) { diedPS = std::move(effect); }

private:
    void OnEnabled() override;
    void PlayHit();
    void PlayDeath();

    SFXClips gotHitAudio;
    Ref<Engine::ParticleEffect> gotHitPS;
    SFXClips diedAudio;
    Ref<Engine::ParticleEffect> diedPS;
};

class HealingEffectsModule final : public HealthyModule {
    ENGINE_TYPE(HealingEffectsModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return true; }

private:
    void OnInitialize() override { healingPS = AttachCopy(healingPSTemplate); }
    void OnEnabled() override;
    void PlayHeal();

    Ref<Engine::ParticleEffect> healingPSTemplate;
    SFXClips healingAudio;

    Ref<Engine::ParticleEffect> healingPS;
};

/// Hands every hit to the `DamageDisplayer`.
class HitDamageTextModule final : public HealthyModule {
    ENGINE_TYPE(HitDamageTextModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return true; }

private:
    void OnEnabled() override;
    void Display(Healthy& target, const HitInfo& hit);
};

/// Flashes the actor's own copies of its materials. Each hit starts the flash anew.
class HitFlashModule final : public HealthyModule {
    ENGINE_TYPE(HitFlashModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return true; }

    const std::vector<Ref<Engine::Material>>& Materials() const { return materials; }
    void UpdateRenderers(std::vector<Ref<Engine::MeshRenderer>> newRenderers);

private:
    void OnInitialize() override { CollectMaterials(); }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { DestroyMaterials(); }

    void StartFlash();
    Routine Flash();
    void EndFlash();
    void SetOverlay(Color color);
    void CollectMaterials();
    void DestroyMaterials();

    Color flashColor{1, 1, 1, 0.63f};
    float duration = 0.25f;
    /// The strength, over the share of the duration that has passed.
    Engine::Curve flashCurve{{{0, 0, 10.23f, 10.23f}, {0.28f, 1, 0, 0}, {1, 0, -2, -2}}};
    std::vector<Ref<Engine::MeshRenderer>> renderers;
    std::string materialOverlayColorName = "_OverlayColor";

    std::vector<Ref<Engine::Material>> materials;
    RoutineHandle flashing;
    /// Outlasts the routine when deactivation cuts that short.
    bool isFlashing = false;
};

/// Marks an actor whose health bar is elsewhere; it does nothing itself.
class ExternalHealthbarModule final : public HealthyModule {
    ENGINE_TYPE(ExternalHealthbarModule, HealthyModule);

public:
    bool DisableOnDeath() const override { return false; }
};

}
