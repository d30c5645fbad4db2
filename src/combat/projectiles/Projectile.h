#pragma once

#include "audio/players/SFXClip.h"
#include "combat/health/HitInfo.h"
#include "core/modules/ModulesContainer.h"
#include "core/pools/DynamicPool.h"

namespace PavroKit::Healthies {
class Healthy;
}

namespace PavroKit::Weaponry {

class Projectile;
using ProjectilePool = DynamicPool<Projectile>;

/// An effect that is authored on a projectile and lives as long as it does.
class ProjectileModule : public Engine::Described {
    ENGINE_TYPE(ProjectileModule, Engine::Described);

public:
    void Initialize(Ref<Projectile> owningProjectile);

    virtual void OnProjectileSpawn() {}
    /// `healthy` is none for an obstacle or a landing.
    virtual void OnProjectileImpact([[maybe_unused]] const Ref<Healthies::Healthy>& healthy) {}
    virtual void OnProjectileDespawn() {}
    virtual void OnProjectileDestroy() {}

protected:
    virtual void OnInitialize() {}

    Ref<Projectile> projectile;
};

using ProjectileModulesContainer = ModulesContainer<ProjectileModule>;

/// A pooled object that carries one hit from an attacker to whatever it reaches, and then returns to its pool.
class Projectile : public Component {
    ENGINE_TYPE(Projectile, Component);

public:
    /// Arms it at `point`, facing along `direction`. `onImpact` is called at each of its impacts.
    virtual void Initialize(Healthies::HitInfo hit, Vec3 point, Vec3 direction,
                            Ref<Healthies::Healthy> aimedAt = nullptr, Ref<ProjectilePool> myPool = nullptr,
                            Callback<Ref<Projectile>> onImpact = nullptr);
    virtual void Despawn();
    /// Replaces a pending despawn.
    virtual void DespawnAfter(float delay);
    /// Destroys the pools that it shares with other projectiles.
    virtual void UninitializeGlobalPools() {}

    /// For listeners of `OnWouldDie`: it flies on.
    void PreventDeath() { canDie = false; }
    /// For listeners of `OnWouldHitTarget`: the impact leaves no trace.
    void PreventHittingTarget() { canHitTarget = false; }
    void SetDisposeOnDespawnWithoutPoolState(bool on) { disposeOnDespawnWithoutPool = on; }

    /// True while it flies.
    bool IsActive() const { return isActive; }
    Healthies::HitInfo HitInfo() const { return hitInfo; }
    void SetHitInfo(Healthies::HitInfo hit) { hitInfo = std::move(hit); }
    Vec3 SpawnPoint() const { return spawnPoint; }
    const Ref<Healthies::Healthy>& Target() const { return target; }
    /// What the current impact is with; none for an obstacle.
    const Ref<Healthies::Healthy>& ImpactedTarget() const { return impactedTarget; }
    const Ref<ProjectilePool>& Pool() const { return pool; }

    Event<>& OnInitialized() { return onInitialized; }
    Event<>& OnWouldHitTarget() { return onWouldHitTarget; }
    Event<>& OnWouldDie() { return onWouldDie; }

    Event<> OnDespawn;
    Event<Ref<Healthies::Healthy>> OnImpact;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void OnInitialize() {}
    virtual void OnBeforeDespawn() {}

    // Each of these raises its event, and is false when a listener vetoed.
    bool AskToHit(Ref<Healthies::Healthy> healthy);
    bool AskToDie();

    template <class Visit>
    void ForEachModule(Visit visit) {
        for (const std::shared_ptr<ProjectileModule>& module : modulesContainer.modules)
            if (module)
                visit(*module);
    }

    SFXClips impactSFX;

    Healthies::HitInfo hitInfo;
    Ref<SceneObject> targetDamagePoint;
    Callback<Ref<Projectile>> onImpactAction;
    bool isActive = false;

private:
    Routine DespawnLater(float delay);

    SFXClips spawnSFX;
    ProjectileModulesContainer modulesContainer;
    Event<> onWouldDie;
    Event<> onWouldHitTarget;
    Event<> onInitialized;

    Ref<Healthies::Healthy> target;
    Ref<Healthies::Healthy> impactedTarget;
    Vec3 spawnPoint;
    Ref<ProjectilePool> pool;
    RoutineHandle despawningEnum;
    bool disposeOnDespawnWithoutPool = true;
    bool canDie = true;
    bool canHitTarget = true;
};

/// Makes `pool` hand out copies of `kind`. Its earlier projectiles are destroyed, also those in flight.
/// `user` is named in the error for a missing `kind`.
void StockProjectilePool(ProjectilePool& pool, const Ref<Projectile>& kind, const Engine::Object* user);

}
