// The tasks that shoot.
#pragma once

#include "ai/trees/AIBTNode.h"
#include "combat/conditions/BlackboardDynamicPointGetter.h"
#include "combat/projectiles/Projectile.h"

namespace PavroKit::AI3 {

/// Fires from a pool of its own. Its shots, also those in flight, are destroyed with its tree.
class ProjectileTask : public InstantTask {
    ENGINE_TYPE(ProjectileTask, InstantTask);

public:
    void OnDestroyed() final { projectilesPool.Uninitialize(); }

protected:
    ProjectileTask() = default;

    void OnInitialize() override { Bind(spawnPoint, damage); }

    /// Fills the pool with copies of `kind`, or reports that there is none.
    void Stock(const Ref<Weaponry::Projectile>& kind, std::string_view logTag, std::string_view complaint);
    /// A shot that stands active at the spawn point; none without a stocked pool.
    Ref<Weaponry::Projectile> TakeShot();
    void Launch(Weaponry::Projectile& shot, Vec3 towards);

private:
    BlackboardDynamicPointGetter spawnPoint;
    BlackboardDynamicFloatGetter damage{10};

    Weaponry::ProjectilePool projectilesPool;
};

class StraightProjectileTask final : public ProjectileTask {
    ENGINE_TYPE(StraightProjectileTask, ProjectileTask);

    void OnInitialize() override;
    void OnStart() override;

    /// The component, not its object.
    BlackboardObjectGetter projectile;
    /// 0 keeps the projectile's own.
    BlackboardDynamicFloatGetter speed;
    BlackboardDynamicPointGetter aimPoint;
};

/// Lobs a shot that shows where it will land.
class ObliquetProjectileTask final : public ProjectileTask {
    ENGINE_TYPE(ObliquetProjectileTask, ProjectileTask);

    void OnInitialize() override;
    void OnStart() override;

    Vec3 DrawLandingOffset() const;

    /// The component, not its object.
    BlackboardObjectGetter obliqueProjectile;
    BlackboardDynamicPointGetter landingPoint;
    BlackboardDynamicFloatGetter landingDamageDiameter{4};
    BlackboardDynamicFloatGetter travelDuration{0.75f};
    BlackboardDynamicFloatGetter throwHeight{10};
    /// It lands anywhere within this distance of the landing point.
    BlackboardDynamicFloatGetter extraLandingRadius;
};

}
