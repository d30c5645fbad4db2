#pragma once

#include "combat/projectiles/Projectile.h"

namespace Engine {
class Light;
}

namespace PavroKit::Weaponry {

/// Passes the projectile's hit on to everybody near the impact, except the one who took it directly.
class AOEDamageModule final : public ProjectileModule {
    ENGINE_TYPE(AOEDamageModule, ProjectileModule);

public:
    void OnProjectileImpact(const Ref<Healthies::Healthy>& healthy) override;

private:
    float radius = 2;
    LayerMask hittableLayers;
};

/// Flashes a light at every impact.
class LightOnImpactProjectileModule final : public ProjectileModule {
    ENGINE_TYPE(LightOnImpactProjectileModule, ProjectileModule);

public:
    void OnProjectileSpawn() override;
    void OnProjectileImpact(const Ref<Healthies::Healthy>& healthy) override;
    void OnProjectileDespawn() override;
    void OnProjectileDestroy() override { lightingEnum.Stop(); }

protected:
    void OnInitialize() override;

private:
    Routine Flash();

    Ref<Engine::Light> light;
    float lightDuration = 0.1f;
    bool fade = false;
    float fadeDuration = 0;

    RoutineHandle lightingEnum;
    std::optional<float> defaultIntensity;
};

/// Asks for a screen shake when the projectile is fired and when it hits.
class ProjectileScreenShakeModule final : public ProjectileModule {
    ENGINE_TYPE(ProjectileScreenShakeModule, ProjectileModule);

public:
    void OnProjectileSpawn() override;
    void OnProjectileImpact(const Ref<Healthies::Healthy>& healthy) override;

private:
    bool shakeOnSpawn = true;
    float spawnAmplitude = 0.2f;
    float spawnFrequency = 0.2f;
    float spawnDuration = 0.1f;
    bool shakeOnImpact = true;
    float impactAmplitude = 0.2f;
    float impactFrequency = 0.2f;
    float impactDuration = 0.1f;
};

}
