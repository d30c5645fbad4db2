// The tasks that show something: particles and screen shakes. All are instant.
#pragma once

#include "combat/abilities/graph/AbilityNode.h"
#include "combat/conditions/BlackboardDynamicPointGetter.h"
#include "core/graph/references/BlackboardSetters.h"
#include "core/pools/DynamicPool.h"

namespace Engine {
class ParticleEffect;
}

namespace PavroKit::CharacterControls {

class ParticleSystemPlayTask final : public AbilityTaskNode {
    ENGINE_TYPE(ParticleSystemPlayTask, AbilityTaskNode);

    void BindReferences() override { Bind(particleSystem); }
    BTNodeState OnUpdate() override;

    BlackboardObjectGetter particleSystem;
};

/// Puts a pooled copy of an effect at a point, where it plays by being activated. Copies of the node share the pool.
class SpawnParticleSystemFromPoolTask final : public AbilityTaskNode {
    ENGINE_TYPE(SpawnParticleSystemFromPoolTask, AbilityTaskNode);

public:
    void OnDestroyed() override { DestroyPool(); }

private:
    using Pool = DynamicPool<Engine::ParticleEffect>;

    void BindReferences() override { Bind(particleSystem, spawnPoint, storageProperty); }
    void OnInitialize() override;
    void InitializeCopy(const AbilityNode& original) override;
    BTNodeState OnUpdate() override;

    void DestroyPool();
    static Routine ReleaseLater(std::shared_ptr<Pool> pool, Ref<Engine::ParticleEffect> unit, float seconds);

    BlackboardObjectGetter particleSystem;
    BlackboardDynamicPointGetter spawnPoint;
    /// Game seconds until a unit goes back to the pool.
    float releaseAfter = 5;
    /// Content may name one, but it is never written.
    BlackboardObjectSetter storageProperty;

    std::shared_ptr<Pool> pool;
};

class ScreenShakeAbilityTaskNode final : public AbilityTaskNode {
    ENGINE_TYPE(ScreenShakeAbilityTaskNode, AbilityTaskNode);

    void OnStart() override;

    float shakeDuration = 0.35f;
    float shakeAmplitude = 1;
    float shakeFrequency = 1;
};

}
