// The tasks that damage and heal. All are instant.
#pragma once

#include "combat/abilities/graph/AbilityNode.h"

namespace PavroKit::Healthies {
class Healthy;
}

namespace PavroKit::CharacterControls {

class DamageTargetNode final : public AbilityTaskNode {
    ENGINE_TYPE(DamageTargetNode, AbilityTaskNode);

    void BindReferences() override { Bind(damage, target); }
    void OnStart() override;

    BlackboardAdvancedFloatGetter damage;
    BlackboardActorGetter target;
};

/// Does the same to everyone in a plain-object property: a `std::vector` of `Ref<Healthy>` or of `Ref<PavroActor>`.
class TargetListTask : public AbilityTaskNode {
    ENGINE_TYPE(TargetListTask, AbilityTaskNode);

protected:
    /// A copy, since hits and heals may change the list. Those without health are left out.
    std::vector<Ref<Healthies::Healthy>> Targets() const;

    BlackboardSystemObjectGetter targets;
};

class DamageTargetsNode final : public TargetListTask {
    ENGINE_TYPE(DamageTargetsNode, TargetListTask);

    void BindReferences() override { Bind(damage, targets); }
    void OnStart() override;

    BlackboardAdvancedFloatGetter damage;
};

enum class DamageShape { Cube = 0 };

/// Damages what stands in a box around an actor, once for each collider.
class SendDamageInShapeNode final : public AbilityTaskNode {
    ENGINE_TYPE(SendDamageInShapeNode, AbilityTaskNode);

    void BindReferences() override { Bind(centerPointActor, damage); }
    void OnStart() override;
    /// Whether it found anyone.
    bool DamageAround(const SceneObject& center);

    DamageShape shape = DamageShape::Cube;
    /// None stands for the ability's own actor.
    BlackboardActorGetter centerPointActor;
    /// Turned with that actor, but not scaled.
    Vec3 offset{0};
    Vec3 halfExtents{0};
    PavroLayerMask layerMask;
    BlackboardAdvancedFloatGetter damage;

    bool freezeTimeOnHit = false;
    float freezeDuration = 0.05f;
    bool shakeScreenOnHit = false;
    float amplitude = 0.25f;
    float frequency = 1;
    float shakeDuration = 0.25f;
};

class HealTargetTask : public AbilityTaskNode {
    ENGINE_TYPE(HealTargetTask, AbilityTaskNode);

protected:
    virtual Ref<PavroActor> Target() const { return targetActor.Value(); }

private:
    void BindReferences() override { Bind(healAmount, targetActor); }
    BTNodeState OnUpdate() override;

    BlackboardAdvancedFloatGetter healAmount;
    BlackboardActorGetter targetActor;
};

class InstantHealTask final : public HealTargetTask {
    ENGINE_TYPE(InstantHealTask, HealTargetTask);

    Ref<PavroActor> Target() const override { return targetIsThisActor ? actor : Base::Target(); }

    bool targetIsThisActor = false;
};

class HealTargetsTask final : public TargetListTask {
    ENGINE_TYPE(HealTargetsTask, TargetListTask);

    void BindReferences() override { Bind(healAmount, targets); }
    BTNodeState OnUpdate() override;

    BlackboardAdvancedFloatGetter healAmount;
};

}
