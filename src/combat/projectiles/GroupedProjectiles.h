#pragma once

#include "combat/projectiles/Projectile.h"

namespace PavroKit::Weaponry {

/// Is fired as one projectile and fires those on its own object. It despawns when the last of them has.
class GroupedProjectiles : public Projectile {
    ENGINE_TYPE(GroupedProjectiles, Projectile);

protected:
    void OnCreated() override;
    void OnInitialize() override;

    Vec3 Facing(bool flatten) const;

    std::vector<Ref<Projectile>> projectiles;

private:
    void OnChildDespawned();

    int remainingLiveProjectiles = 0;
};

/// One after another, in real time.
class BarrageProjectiles final : public GroupedProjectiles {
    ENGINE_TYPE(BarrageProjectiles, GroupedProjectiles);

protected:
    void OnInitialize() override;

private:
    Routine FireLater(Ref<Projectile> child, float delay);

    float delayBetweenProjectiles = 0.1f;
};

/// All at once, in an even fan.
class ProjectilesArc final : public GroupedProjectiles {
    ENGINE_TYPE(ProjectilesArc, GroupedProjectiles);

protected:
    void OnInitialize() override;

private:
    float angleBetweenProjectiles = 15;
    bool flattenYDirection = true;
};

/// All at once, scattered at random.
class ShotgunProjectile final : public GroupedProjectiles {
    ENGINE_TYPE(ShotgunProjectile, GroupedProjectiles);

protected:
    void OnInitialize() override;

private:
    float scatterSideAngle = 15;
    float scatterUpAngle = 15;
    bool flattenYDirection = true;
};

}
