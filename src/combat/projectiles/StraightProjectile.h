#pragma once

#include "combat/projectiles/SingleProjectile.h"
#include "core/variables/PavroVariable.h"
#include "engine/physics/Physics.h"

namespace PavroKit::Weaponry {

/// Flies along its facing, and sweeps each frame's way for targets and obstacles so that it tunnels through nothing.
class StraightProjectile final : public SingleProjectile {
    ENGINE_TYPE(StraightProjectile, SingleProjectile);

public:
    void SetProperties(float newSpeed) { speed = newSpeed; }

protected:
    void OnInitialize() override;
    void FrameUpdate() override;

private:
    void Strike(const Engine::CastHit& hit);
    std::optional<Engine::CastHit> Sweep(const Engine::Bounds& hitBox, LayerMask layers) const;

    float speed = 30;
    float despawnAfterFlyingDelay = 5;
    /// The first sweep starts this far behind the spawn point, which may lie inside a collider.
    float initialDetectionBackDistance = 0;
    bool hitTriggers = true;
    PavroLayerMask damageableLayers;
    Engine::Bounds damageableHitBox;
    PavroLayerMask obstacleLayers;
    Engine::Bounds obstacleHitBox;

    Vec3 lastPosition;
    /// Set during an impact.
    Ref<Engine::Collider> struckCollider;
    /// When a ricochet arms it again it is still touching this, and must get away without hitting it anew.
    Ref<Engine::Collider> reboundedFrom;
};

}
