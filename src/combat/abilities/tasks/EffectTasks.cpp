/*
 * Plays particle effects and shakes the screen from ability graphs. The pooled spawner clones its
 * effect once in OnInitialize and builds a pool on that clone, which copies of the node take over
 * in InitializeCopy. Each update then requests a unit, places and activates it, and leaves its
 * return to a routine on the ability's host, so the node succeeds without waiting.
 */
#include "combat/abilities/tasks/EffectTasks.h"

#include "combat/abilities/CharacterAbilities.h"
#include "core/device/ScreenShaker.h"
#include "core/utilities/KHelper.h"
#include "engine/effects/ParticleEffect.h"

namespace PavroKit::CharacterControls {

using Engine::ParticleEffect;

ENGINE_DESCRIBE(ParticleSystemPlayTask) {
    OfferNode(type, "Tasks/VFX/Play Particle System");
    ENGINE_FIELD(particleSystem);
}

BTNodeState ParticleSystemPlayTask::OnUpdate() {
    // A value that holds no particle effect is passed over, and the task still succeeds.
    if (const auto effect = particleSystem.Value().As<ParticleEffect>())
        effect->Play();
    return BTNodeState::Success;
}

ENGINE_DESCRIBE(SpawnParticleSystemFromPoolTask) {
    OfferNode(type, "Tasks/VFX/Spawn Particles - Pool");
    ENGINE_FIELD(particleSystem);
    ENGINE_FIELD(spawnPoint);
    ENGINE_FIELD(releaseAfter);
    ENGINE_FIELD(storageProperty);
}

void SpawnParticleSystemFromPoolTask::OnInitialize() {
    // A repeated initialization drops the earlier pool first; if no effect is found after that,
    // the node has no pool and OnUpdate spawns nothing.
    DestroyPool();
    const auto effect = KHelper::ExtractClass<ParticleEffect>(particleSystem.Value());
    if (!effect)
        return ReportError("There is no particle system to spawn.");

    // Copied while inactive, so that the first unit does not play.
    effect->Owner()->SetActive(false);
    const Ref<ParticleEffect> unit = Engine::Clone(effect);
    effect->Owner()->SetActive(true);

    pool = std::make_shared<Pool>();
    pool->Construct({unit});
    pool->Initialize();
}

void SpawnParticleSystemFromPoolTask::InitializeCopy(const AbilityNode& original) {
    // The cast relies on the original being of this same type.
    pool = static_cast<const SpawnParticleSystemFromPoolTask&>(original).pool;
}

BTNodeState SpawnParticleSystemFromPoolTask::OnUpdate() {
    if (const Ref<ParticleEffect> unit = pool ? pool->RequestUnit(nullptr, false) : nullptr) {
        // Placed before it is activated, because activation starts the effect.
        unit->Owner()->SetPosition(spawnPoint.Value());
        unit->Owner()->SetActive(true);
        characterAbilities->StartRoutine(ReleaseLater(pool, unit, releaseAfter));
    }
    return BTNodeState::Success;
}

// Static, with parameters taken by value: the coroutine keeps its own hold on the pool and the
// unit, and does not need the node during the wait.
Routine SpawnParticleSystemFromPoolTask::ReleaseLater(std::shared_ptr<Pool> pool, Ref<ParticleEffect> unit,
                                                      float seconds) {
    co_await Engine::Seconds(seconds);
    // The pool may have been shut down by DestroyPool during the wait, even though this routine
    // still keeps the object alive.
    if (pool->IsInitialized())
        pool->ReleaseUnit(unit);
}

void SpawnParticleSystemFromPoolTask::DestroyPool() {
    // The member is emptied before the pool is shut down, so a second call finds nothing to do.
    if (const auto old = std::exchange(pool, nullptr))
        old->Uninitialize();
}

ENGINE_DESCRIBE(ScreenShakeAbilityTaskNode) {
    OfferNode(type, "Tasks/Camera/Screen Shake");
    ENGINE_FIELD(shakeDuration);
    ENGINE_FIELD(shakeAmplitude);
    ENGINE_FIELD(shakeFrequency);
}

void ScreenShakeAbilityTaskNode::OnStart() {
    // The duration goes last here, though it is the first field; all three are floats, so the
    // compiler would not notice a swap.
    ScreenShaker::Shake(shakeAmplitude, shakeFrequency, shakeDuration);
}

}
