#pragma once

#include "combat/projectiles/Projectile.h"
#include "core/pools/PavroPooler.h"

namespace Engine {
class ParticleEffect;
class TrailRenderer;
}

namespace PavroKit::Weaponry {

/// A projectile that hits one thing at a time. Its kinds differ only in how they fly, and when they call the impact.
class SingleProjectile : public Projectile {
    ENGINE_TYPE(SingleProjectile, Projectile);

public:
    /// The impact; `healthy` is none for an obstacle or a landing. False when it was vetoed.
    virtual bool FoundTarget(Ref<Healthies::Healthy> healthy, Vec3 impactPoint, Vec3 impactNormal);
    void UninitializeGlobalPools() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnInitialize() override;
    void OnBeforeDespawn() override;

    /// The impact of a flight that has nowhere else to go, and so ends even when the impact is vetoed.
    void Arrive(Ref<Healthies::Healthy> healthy, Vec3 point, Vec3 normal);

private:
    /// The effects that this projectile has taken from a pool which all users of their template share.
    template <class T>
    class BorrowedEffects {
    public:
        void JoinPool(const Ref<T>& effectTemplate);
        void DestroyPool();
        /// None without a pool.
        Ref<T> Borrow();
        void ReturnAll();

    private:
        int poolID = -1;
        PavroPooler::Pool<T> pool;
        std::vector<Ref<T>> units;
    };

    void ShowImpact(bool onObstacle, Vec3 point, Vec3 normal);
    void ReturnEffects();
    void SetFlying(bool flying);
    void EndFlight();

    int damageWiggle = 0;
    /// Lets trails and effects fade.
    float despawnAfterReachingTargetDelay = 3;
    std::vector<Ref<SceneObject>> activeSceneObjects;
    std::vector<Ref<Engine::ParticleEffect>> activeParticleSystems;
    std::vector<Ref<Engine::TrailRenderer>> trails;
    Ref<SceneObject> impactVFX;
    Ref<Engine::ParticleEffect> impactDecalPS;
    bool alignImpactWithHitNormal = false;

    BorrowedEffects<SceneObject> impactUnitVFX;
    BorrowedEffects<Engine::ParticleEffect> decalUnitVFX;
};

}
