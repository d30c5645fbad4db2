/*
 * Runs the life of a projectile from arming to despawn, and passes each stage on to the subclass,
 * then the modules, then the listeners. Arming stores the data of the shot and activates the
 * object before any of them is told. A despawn tells them first, and only then gives the object
 * back to its pool or destroys it. Vetoes are flags that listeners clear while the event is being
 * raised.
 */
#include "combat/projectiles/Projectile.h"

#include "audio/players/SFXPlayer.h"
#include "combat/health/Healthy.h"
#include "core/logging/PavroDebugger.h"
#include "core/utilities/Annotations.h"

namespace PavroKit::Weaponry {

using Healthies::Healthy;

ENGINE_DESCRIBE(ProjectileModule) {}

void ProjectileModule::Initialize(Ref<Projectile> owningProjectile) {
    projectile = std::move(owningProjectile);
    OnInitialize();
}

ENGINE_DESCRIBE(Projectile) {
    ENGINE_FIELD(spawnSFX);
    ENGINE_FIELD(impactSFX);
    ENGINE_FIELD_AS("modules", modulesContainer);
    ENGINE_FIELD(OnDespawn);
    ENGINE_FIELD(OnImpact);
    ENGINE_FIELD(onWouldDie);
    ENGINE_FIELD(onWouldHitTarget);
    ENGINE_FIELD(onInitialized);
    ENGINE_METHOD(Despawn);
    ENGINE_METHOD(DespawnAfter);
    ENGINE_METHOD(PreventDeath);
    ENGINE_METHOD(PreventHittingTarget);
    type.Annotate(PolymorphicListContainerAttribute{"modules", false, "Module", "Modules"}, "modules");
}

void Projectile::OnCreated() {
    // Modules receive their projectile once, at creation; each later shot reaches them through the
    // spawn hook alone.
    ForEachModule([this](ProjectileModule& module) { module.Initialize(this); });
}

void Projectile::OnDestroyed() {
    ForEachModule([](ProjectileModule& module) { module.OnProjectileDestroy(); });
}

void Projectile::Initialize(Healthies::HitInfo hit, Vec3 point, Vec3 direction, Ref<Healthy> aimedAt,
                            Ref<ProjectilePool> myPool, Callback<Ref<Projectile>> onImpact) {
    // A despawn still pending from an earlier use would otherwise cut the new shot short.
    despawningEnum.Stop();
    hitInfo = std::move(hit);
    target = std::move(aimedAt);
    spawnPoint = point;
    onImpactAction = std::move(onImpact);
    impactedTarget = nullptr;

    Owner()->SetPositionAndRotation(point, Math::LookRotation(direction));
    Owner()->SetActive(true);
    targetDamagePoint = target ? target->TargetPoint() : nullptr;
    pool = std::move(myPool);
    isActive = true;

    SFXPlayer::Play(spawnSFX);
    OnInitialize();
    ForEachModule([](ProjectileModule& module) { module.OnProjectileSpawn(); });
    onInitialized.Raise();
}

void Projectile::Despawn() {
    // A projectile can despawn before its timer runs out; the timer must not go off later, when
    // the object may already carry another shot.
    despawningEnum.Stop();
    isActive = false;
    OnBeforeDespawn();
    ForEachModule([](ProjectileModule& module) { module.OnProjectileDespawn(); });
    OnDespawn.Raise();

    const bool takenBack = pool && pool->ReleaseUnit(this);
    // A pool that does not take the unit back counts as no pool: the object is destroyed, unless
    // its owner has turned that off, as a projectile group does for its children.
    if (!takenBack && disposeOnDespawnWithoutPool)
        Engine::Destroy(Owner());
}

void Projectile::DespawnAfter(float delay) {
    despawningEnum.Stop();
    despawningEnum = StartRoutine(DespawnLater(delay));
}

Routine Projectile::DespawnLater(float delay) {
    co_await Engine::Seconds(delay);
    Despawn();
}

bool Projectile::AskToHit(Ref<Healthy> healthy) {
    // Stored before the event is raised, because listeners read it through `ImpactedTarget`.
    impactedTarget = std::move(healthy);
    canHitTarget = true;
    onWouldHitTarget.Raise();
    return canHitTarget;
}

bool Projectile::AskToDie() {
    // Reset for each question, as is `canHitTarget`, so that a veto holds for one impact and not
    // for the next.
    canDie = true;
    onWouldDie.Raise();
    return canDie;
}

void StockProjectilePool(ProjectilePool& pool, const Ref<Projectile>& kind, const Engine::Object* user) {
    if (!kind)
        return PavroDebugger::Log("Weapon", "There's no projectile to shoot.", LogType::Error, user);

    // Copied while inactive, so that nothing of it shows or sounds before the first shot.
    const bool wasActive = kind->Owner()->IsActiveSelf();
    kind->Owner()->SetActive(false);
    Ref<Projectile> copy = Engine::Clone(kind);
    // Puts the source back as it was, so that stocking a pool does not hide a projectile that was
    // active.
    kind->Owner()->SetActive(wasActive);

    pool.Uninitialize();
    pool.AddUnit(std::move(copy));
    pool.Initialize();
}

}
