/*
 * Fires a set of child projectiles as if they were one. The group counts its children when it is
 * initialized, and despawns itself once their despawn events have brought that count to zero. Its
 * subclasses run the base initialization first, so that the count stands before a child can
 * despawn, and then arm the children with the group's own hit and spawn point.
 */
#include "combat/projectiles/GroupedProjectiles.h"

#include "core/logging/PavroDebugger.h"
#include "engine/math/Random.h"

namespace PavroKit::Weaponry {

ENGINE_DESCRIBE(GroupedProjectiles) {
    ENGINE_FIELD(projectiles);
}

void GroupedProjectiles::OnCreated() {
    Base::OnCreated();
    if (std::erase_if(projectiles, [this](const Ref<Projectile>& child) { return !child || child == this; }) > 0)
        PavroDebugger::Log("Grouped Projectiles", "An entry is empty, or is the group itself.", LogType::Error, this);

    for (const Ref<Projectile>& child : projectiles) {
        // The children are used again with the group, so they must outlive their own despawn; they
        // are armed without a pool and would otherwise destroy their objects.
        child->SetDisposeOnDespawnWithoutPoolState(false);
        child->OnDespawn.Add(this, &GroupedProjectiles::OnChildDespawned);
    }
}

void GroupedProjectiles::OnInitialize() {
    remainingLiveProjectiles = static_cast<int>(projectiles.size());
}

void GroupedProjectiles::OnChildDespawned() {
    if (--remainingLiveProjectiles == 0)
        Despawn();
}

Vec3 GroupedProjectiles::Facing(bool flatten) const {
    const Vec3 facing = Owner()->Forward();
    return flatten ? Vec3(facing.x, 0, facing.z) : facing;
}

ENGINE_DESCRIBE(BarrageProjectiles) {
    ENGINE_FIELD(delayBetweenProjectiles);
}

void BarrageProjectiles::OnInitialize() {
    Base::OnInitialize();
    for (std::size_t i = 0; i < projectiles.size(); ++i) {
        // Hidden until its turn, when `Initialize` activates it again. At the default delay of 0.1
        // the third child waits 2 * 0.1 = 0.2 seconds.
        projectiles[i]->Owner()->SetActive(false);
        StartRoutine(FireLater(projectiles[i], static_cast<float>(i) * delayBetweenProjectiles));
    }
}

Routine BarrageProjectiles::FireLater(Ref<Projectile> child, float delay) {
    co_await Engine::RealSeconds(delay);
    child->Initialize(hitInfo, SpawnPoint(), Facing(true), Target());
}

ENGINE_DESCRIBE(ProjectilesArc) {
    ENGINE_FIELD(angleBetweenProjectiles);
    ENGINE_FIELD(flattenYDirection);
}

void ProjectilesArc::OnInitialize() {
    Base::OnInitialize();
    // Centers the fan on the facing: three children 15 degrees apart start at (1 - 3) / 2 * 15 =
    // -15 and go on to 0 and 15.
    float angle = (1 - static_cast<float>(projectiles.size())) / 2 * angleBetweenProjectiles;
    for (const Ref<Projectile>& child : projectiles) {
        child->Owner()->SetActive(false);
        child->Initialize(hitInfo, SpawnPoint(), Math::AngleAxis(angle, Math::Up) * Facing(flattenYDirection));
        angle += angleBetweenProjectiles;
    }
}

ENGINE_DESCRIBE(ShotgunProjectile) {
    ENGINE_FIELD(scatterSideAngle);
    ENGINE_FIELD(scatterUpAngle);
    ENGINE_FIELD(flattenYDirection);
}

void ShotgunProjectile::OnInitialize() {
    Base::OnInitialize();
    for (const Ref<Projectile>& child : projectiles) {
        const Quat side = Math::AngleAxis(Engine::Random::Range(-scatterSideAngle, scatterSideAngle), Math::Up);
        const Quat up = Math::AngleAxis(Engine::Random::Range(-scatterUpAngle, scatterUpAngle), Math::Right);
        child->Initialize(hitInfo, SpawnPoint(), up * side * Facing(flattenYDirection));
    }
}

}
