// The tasks with which an agent hurts others by its own body.
#pragma once

#include "ai/trees/AIBTNode.h"
#include "combat/conditions/BlackboardDynamicPointGetter.h"

namespace Engine {
class Collider;
}

namespace PavroKit::AI3 {

/// Carries an upright capsule along with a moving point, and damages each collider on its way once per run.
class SweptDamageTask : public TaskNode {
    ENGINE_TYPE(SweptDamageTask, TaskNode);

protected:
    void OnInitialize() override;
    /// The centre of the capsule's lower sphere.
    virtual Vec3 MovingPoint() const = 0;

private:
    static constexpr std::size_t maxHitsPerSweep = 10;

    void OnStart() final;
    BTNodeState OnUpdate() final;

    void Sweep(Vec3 from, Vec3 to);
    void TryDamage(const Ref<Engine::Collider>& collider);

    bool completeOnStart = false;
    PavroLayerMask layerMask{LayerMask::All};
    BlackboardDynamicFloatGetter damage{10};
    BlackboardDynamicFloatGetter height{2};
    BlackboardDynamicFloatGetter width{0.5f};

    Ref<Engine::Collider> agentCollider;
    Vec3 lastPosition;
    std::vector<Ref<Engine::Collider>> recentlyDamagedColliders;
};

class PointDamageTask final : public SweptDamageTask {
    ENGINE_TYPE(PointDamageTask, SweptDamageTask);

    void OnInitialize() override;
    Vec3 MovingPoint() const override { return targetPoint.Value(); }

    BlackboardDynamicPointGetter targetPoint;
};

class ContactDamageTask final : public SweptDamageTask {
    ENGINE_TYPE(ContactDamageTask, SweptDamageTask);

    Vec3 MovingPoint() const override { return AgentPosition(); }
};

/// Damages an actor wherever it is.
class DamageTargetTask final : public InstantTask {
    ENGINE_TYPE(DamageTargetTask, InstantTask);

    void OnInitialize() override { Bind(target, damage); }
    void OnStart() override;

    bool agentIsTarget = false;
    BlackboardActorGetter target;
    BlackboardAdvancedFloatGetter damage{10};
};

}
