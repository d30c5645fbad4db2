/*
 * Three add-ons react to a projectile's life: one spreads its hit over an area, one flashes a
 * light, one shakes the screen. The projectile calls their hooks at spawn, impact and despawn, and
 * several impacts may fall into one flight. Only the light keeps state between calls, namely its
 * running routine and the intensity it was authored with.
 */
#include "combat/projectiles/ProjectileModules.h"

#include "combat/projectiles/HitQueries.h"
#include "core/device/ScreenShaker.h"
#include "core/logging/PavroDebugger.h"
#include "engine/graphics/Light.h"

namespace PavroKit::Weaponry {

using Healthies::Healthy;

ENGINE_DESCRIBE(AOEDamageModule) {
    type.Menu("AoE/AoE Damage");
    ENGINE_FIELD(radius);
    ENGINE_FIELD(hittableLayers);
}

void AOEDamageModule::OnProjectileImpact(const Ref<Healthy>& healthy) {
    // The sphere is centred on the projectile itself, not on the exact hit point.
    ForEachObjectInSphere(projectile->Owner()->Position(), radius, hittableLayers, Engine::TriggerRule::UseGlobal,
                          [&](const Ref<SceneObject>& object) {
                              const auto neighbour = ComponentProvider::GetComponent<Healthy>(object);
                              // After hitting an obstacle `healthy` is none, so nobody in the
                              // sphere is left out.
                              if (neighbour && neighbour != healthy)
                                  neighbour->TakeDamage(projectile->HitInfo());
                          });
}

ENGINE_DESCRIBE(LightOnImpactProjectileModule) {
    type.Menu("Effects/Light On Impact");
    ENGINE_FIELD(light);
    ENGINE_FIELD(lightDuration);
    ENGINE_FIELD(fade);
    ENGINE_FIELD(fadeDuration);
}

void LightOnImpactProjectileModule::OnInitialize() {
    if (!light)
        PavroDebugger::Log("Light On Impact", "There's no light to flash.", LogType::Error, projectile.Get());
}

void LightOnImpactProjectileModule::OnProjectileSpawn() {
    if (!light)
        return;
    // The first spawn records the authored intensity and later ones restore it, since a fade in an
    // earlier flight may have left the light at 0.
    if (defaultIntensity)
        light->SetIntensity(*defaultIntensity);
    else
        defaultIntensity = light->Intensity();
}

void LightOnImpactProjectileModule::OnProjectileImpact(const Ref<Healthy>&) {
    // Two flashes at once would both write to the same light.
    lightingEnum.Stop();
    if (light)
        lightingEnum = projectile->StartRoutine(Flash());
}

void LightOnImpactProjectileModule::OnProjectileDespawn() {
    // A stopped flash never reaches its own last line, so the light is switched off here.
    lightingEnum.Stop();
    if (light)
        light->SetEnabled(false);
}

Routine LightOnImpactProjectileModule::Flash() {
    light->SetEnabled(true);
    co_await Engine::Seconds(lightDuration);

    if (fade) {
        const float startIntensity = light->Intensity();
        // With a start intensity of 2 and a duration of 0.5, the light is at 1 after 0.25 seconds.
        // A duration of 0 skips the loop, and with it the division.
        for (const float start = Time::Now(); Time::Now() < start + fadeDuration;) {
            light->SetIntensity(Math::Lerp(startIntensity, 0, (Time::Now() - start) / fadeDuration));
            co_await Engine::NextFrame();
        }
        // The last step of the loop ends short of the full duration, so some light would remain.
        light->SetIntensity(0);
    }
    light->SetEnabled(false);
}

ENGINE_DESCRIBE(ProjectileScreenShakeModule) {
    type.Menu("Effects/Screen Shake");
    ENGINE_FIELD(shakeOnSpawn);
    ENGINE_FIELD(spawnAmplitude);
    ENGINE_FIELD(spawnFrequency);
    ENGINE_FIELD(spawnDuration);
    ENGINE_FIELD(shakeOnImpact);
    ENGINE_FIELD(impactAmplitude);
    ENGINE_FIELD(impactFrequency);
    ENGINE_FIELD(impactDuration);
}

void ProjectileScreenShakeModule::OnProjectileSpawn() {
    if (shakeOnSpawn)
        ScreenShaker::Shake(spawnAmplitude, spawnFrequency, spawnDuration);
}

void ProjectileScreenShakeModule::OnProjectileImpact(const Ref<Healthy>&) {
    if (shakeOnImpact)
        ScreenShaker::Shake(impactAmplitude, impactFrequency, impactDuration);
}

}
