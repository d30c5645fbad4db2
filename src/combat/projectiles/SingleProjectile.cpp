/*
 * Turns a hit reported by the flight code into damage, sound, module calls, visible effects and,
 * if nothing objects, the end of the flight. Effects are borrowed from pools joined at creation
 * and go back when the projectile despawns or is destroyed. `isActive` tells the flight code
 * whether the projectile still flies.
 */
#include "combat/projectiles/SingleProjectile.h"

#include "audio/players/SFXPlayer.h"
#include "combat/health/Healthy.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/Ribbons.h"

namespace PavroKit::Weaponry {

using Healthies::Healthy;

template <class T>
void SingleProjectile::BorrowedEffects<T>::JoinPool(const Ref<T>& effectTemplate) {
    // Without a template there is no pool, and Borrow then yields none.
    if (!effectTemplate)
        return;
    poolID = PavroPooler::PoolIdOf(*effectTemplate);
    pool = PavroPooler::CreateOrGetPool<T>(poolID, effectTemplate);
}

template <class T>
void SingleProjectile::BorrowedEffects<T>::DestroyPool() {
    if (pool && pool->IsInitialized())
        PavroPooler::DestroyLocalPool(poolID);
    *this = {};
}

template <class T>
Ref<T> SingleProjectile::BorrowedEffects<T>::Borrow() {
    // Another projectile may have destroyed the pool.
    return pool && pool->IsInitialized() ? units.emplace_back(pool->RequestUnit()) : nullptr;
}

template <class T>
void SingleProjectile::BorrowedEffects<T>::ReturnAll() {
    // Units come only from Borrow, so without a pool the list is empty and `pool` is not touched.
    for (const Ref<T>& unit : units)
        if (unit)
            pool->ReleaseUnit(unit, false);
    units.clear();
}

ENGINE_DESCRIBE(SingleProjectile) {
    ENGINE_FIELD(damageWiggle);
    ENGINE_FIELD(despawnAfterReachingTargetDelay);
    ENGINE_FIELD(activeSceneObjects);
    ENGINE_FIELD(activeParticleSystems);
    ENGINE_FIELD(trails);
    ENGINE_FIELD(impactVFX);
    ENGINE_FIELD(impactDecalPS);
    ENGINE_FIELD(alignImpactWithHitNormal);
}

void SingleProjectile::OnCreated() {
    Base::OnCreated();
    impactUnitVFX.JoinPool(impactVFX);
    decalUnitVFX.JoinPool(impactDecalPS);
}

void SingleProjectile::OnDestroyed() {
    Base::OnDestroyed();
    ReturnEffects();
}

void SingleProjectile::UninitializeGlobalPools() {
    impactUnitVFX.DestroyPool();
    decalUnitVFX.DestroyPool();
}

void SingleProjectile::OnInitialize() {
    SetFlying(true);
    // A reused projectile would otherwise draw a streak from the end of its last flight to its new
    // start.
    for (const Ref<Engine::TrailRenderer>& trail : trails)
        if (trail)
            trail->Clear();
}

void SingleProjectile::OnBeforeDespawn() {
    ReturnEffects();
}

bool SingleProjectile::FoundTarget(Ref<Healthy> healthy, Vec3 impactPoint, Vec3 impactNormal) {
    // A veto comes before any effect, so a refused hit leaves no damage, sound or event behind.
    if (!AskToHit(healthy))
        return false;

    if (healthy && hitInfo.damage > 0)
        healthy->TakeDamage(hitInfo);
    SFXPlayer::Play(impactSFX);
    ForEachModule([&](ProjectileModule& module) { module.OnProjectileImpact(healthy); });
    ShowImpact(!healthy, impactPoint, impactNormal);

    // When the answer is no, the projectile flies on and may hit again. The callbacks below run in
    // either case, and after the flight has ended if it does.
    if (AskToDie())
        EndFlight();
    onImpactAction(this);
    OnImpact.Raise(healthy);
    return true;
}

void SingleProjectile::Arrive(Ref<Healthy> healthy, Vec3 point, Vec3 normal) {
    // An accepted impact has already settled in FoundTarget whether the flight ends, so only a
    // veto is handled here.
    if (!FoundTarget(std::move(healthy), point, normal))
        EndFlight();
}

void SingleProjectile::ShowImpact(bool onObstacle, Vec3 point, Vec3 normal) {
    const Quat rotation = alignImpactWithHitNormal ? Math::LookRotation(normal) : Owner()->Rotation();
    if (const Ref<SceneObject> effect = impactUnitVFX.Borrow())
        effect->SetPositionAndRotation(point, rotation);

    // Only obstacles get a decal. The choice is made before borrowing, so a hit on a target takes
    // no unit from the decal pool.
    if (const auto decal = onObstacle ? decalUnitVFX.Borrow() : nullptr) {
        decal->Owner()->SetPositionAndRotation(point, rotation);
        decal->Play();
    }
}

void SingleProjectile::ReturnEffects() {
    impactUnitVFX.ReturnAll();
    decalUnitVFX.ReturnAll();
}

void SingleProjectile::SetFlying(bool flying) {
    isActive = flying;
    // Objects first: particles do not start while their object is inactive.
    for (const Ref<SceneObject>& object : activeSceneObjects)
        if (object)
            object->SetActive(flying);
    for (const Ref<Engine::ParticleEffect>& particles : activeParticleSystems)
        if (particles)
            flying ? particles->Play() : particles->Stop();
}

// The projectile stays in place, inactive, until the delay has passed.
void SingleProjectile::EndFlight() {
    SetFlying(false);
    DespawnAfter(despawnAfterReachingTargetDelay);
}

}
