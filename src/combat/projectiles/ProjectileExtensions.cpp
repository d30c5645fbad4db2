/*
 * Lets extensions alter the fate of a shot by listening to its projectile's events. A pool copies
 * the authored settings into an instance for each shot and binds it; unbinding detaches the
 * listeners and returns the instance. Ricochet answers the death question by arming the projectile
 * again toward another target, while penetration vetoes repeated hits and keeps the shot alive for
 * as long as its count and damage factor allow. Instances are reused, so `OnBind` has to reset the
 * counters.
 */
#include "combat/projectiles/ProjectileExtensions.h"

#include "combat/projectiles/HitQueries.h"
#include "combat/projectiles/Projectile.h"
#include "core/utilities/Annotations.h"

namespace PavroKit::Weaponry {

ENGINE_DESCRIBE(ProjectileExtension) {}

void ProjectileExtension::Bind(Ref<Projectile> shot) {
    projectile = std::move(shot);
    OnBind();
}

void ProjectileExtension::Unbind() {
    // `projectile` stays set throughout, since `OnUnbind` needs it to remove the listeners.
    onUnbinded();
    OnUnbind();
}

ENGINE_DESCRIBE(ProjectileExtensionContainer) {
    ENGINE_FIELD(extensions);
    type.ShortForm("extensions");
    type.Annotate(PolymorphicListContainerAttribute{"extensions", true, "Extension", "Extensions"});
}

ProjectileExtensionPool::ProjectileExtensionPool(const ProjectileExtension& original) : original(original) {
    // An instance of the original's own type, still with default settings; the authored ones are
    // copied in at each binding.
    pool.AddUnit(std::static_pointer_cast<ProjectileExtension>(original.GetType().Create()));
    pool.Initialize();
}

void ProjectileExtensionPool::BindOneTo(const Ref<Projectile>& projectile) {
    const std::shared_ptr<ProjectileExtension> extension = pool.RequestUnit();
    // Must come before `Bind`, because `OnBind` reads settings such as the number of bounces.
    original.CopyTo(*extension);
    extension->Bind(projectile);
    // An instance keeps its callback between shots, so it is set on first use only. The weak
    // pointer keeps the callback from owning the very extension that stores it, a cycle that would
    // never be freed.
    if (!extension->OnUnbinded())
        extension->SetOnUnbinded({this, [this, unit = std::weak_ptr(extension)] { pool.ReleaseUnit(unit.lock()); }});
}

ENGINE_DESCRIBE(ProjectileRicochetExtension) {
    type.Menu("Ricochet");
    ENGINE_FIELD(bouncesCount);
    ENGINE_FIELD(bounceOffDistance);
    ENGINE_FIELD(bounceDamage);
    ENGINE_FIELD(detectionLayers);
}

void ProjectileRicochetExtension::CopyTo(ProjectileExtension& other) const {
    if (auto* ricochet = Engine::Cast<ProjectileRicochetExtension>(&other))
        ricochet->SetData(*this);
}

void ProjectileRicochetExtension::SetData(const ProjectileRicochetExtension& other) {
    bouncesCount = other.bouncesCount;
    bounceOffDistance = other.bounceOffDistance;
    bounceDamage = other.bounceDamage;
    detectionLayers = other.detectionLayers;
}

void ProjectileRicochetExtension::OnBind() {
    remainingBounces = bouncesCount;
    alreadyHitGOs.clear();
    projectile->OnWouldDie().Add(this, &ProjectileRicochetExtension::Bounce);
    projectile->OnDespawn.Add(this, &ProjectileRicochetExtension::Unbind);
}

void ProjectileRicochetExtension::OnUnbind() {
    projectile->OnWouldDie().Remove(this);
    projectile->OnDespawn.Remove(this);
}

void ProjectileRicochetExtension::Bounce() {
    // An obstacle leaves no impacted target, and then no veto is given.
    if (!projectile->ImpactedTarget())
        return;

    // Recorded before the search, or the target just hit could be found as the nearest one.
    alreadyHitGOs.push_back(projectile->ImpactedTarget()->Owner());
    const auto next = ActorHealthOf(FindNextTarget());
    if (!next)
        return;

    Healthies::HitInfo hit = projectile->HitInfo();
    // The loss builds up and is rounded at each bounce: at the default share of 0.8, 100 becomes
    // 80, then 64, then 51.
    hit.damage = Math::Round(hit.damage * bounceDamage);
    const Vec3 position = projectile->Owner()->Position();
    // The pool is handed over again because `Initialize` overwrites it, and without it the
    // projectile could not return there.
    projectile->Initialize(hit, position, next->TargetPoint()->Position() - position, next, projectile->Pool());

    projectile->PreventDeath();
    // With the default of 5, the fifth bounce brings this to 0 and detaches the extension, so it
    // does not prevent the death after that.
    if (--remainingBounces <= 0)
        Unbind();
}

Ref<SceneObject> ProjectileRicochetExtension::FindNextTarget() const {
    const Vec3 position = projectile->Owner()->Position();
    Ref<SceneObject> nearest;
    float nearestSqrDistance = 9999;
    ForEachObjectInSphere(position, bounceOffDistance, detectionLayers, Engine::TriggerRule::UseGlobal,
                          [&](const Ref<SceneObject>& object) {
                              const float sqrDistance = Math::SqrDistance(position, object->Position());
                              if (sqrDistance < nearestSqrDistance && std::ranges::count(alreadyHitGOs, object) == 0) {
                                  nearest = object;
                                  nearestSqrDistance = sqrDistance;
                              }
                          });
    return nearest;
}

}

ENGINE_DESCRIBE(ProjectilePenetrativeExtension) {
    ENGINE_FIELD(penetrationsCount);
    ENGINE_FIELD(damageFactorFormula);
    ENGINE_FIELD(minDamageFactor);
}

void ProjectilePenetrativeExtension::CopyTo(ProjectileExtension& other) const {
    if (auto* penetration = Engine::Cast<ProjectilePenetrativeExtension>(&other))
        penetration->SetData(*this);
}

void ProjectilePenetrativeExtension::SetData(const ProjectilePenetrativeExtension& other) {
    penetrationsCount = other.penetrationsCount;
    damageFactorFormula = other.damageFactorFormula;
    minDamageFactor = other.minDamageFactor;
}

void ProjectilePenetrativeExtension::OnBind() {
    projectile->OnInitialized().Add(this, &ProjectilePenetrativeExtension::OnArmed);
    projectile->OnWouldHitTarget().Add(this, &ProjectilePenetrativeExtension::OnWouldHit);
    projectile->OnWouldDie().Add(this, &ProjectilePenetrativeExtension::OnWouldDie);
    projectile->OnDespawn.Add(this, &ProjectilePenetrativeExtension::OnDespawned);
    hitsCount = 0;
    resetPenetratesCounterOnInitialize = true;
}

void ProjectilePenetrativeExtension::OnUnbind() {
    projectile->OnInitialized().Remove(this);
    projectile->OnWouldHitTarget().Remove(this);
    projectile->OnWouldDie().Remove(this);
    projectile->OnDespawn.Remove(this);
}

void ProjectilePenetrativeExtension::OnArmed() {
    if (resetPenetratesCounterOnInitialize)
        hitsCount = 0;
}

void ProjectilePenetrativeExtension::OnWouldHit() {
    // Checked ahead of everything else, so that a repeated contact changes neither the facing nor
    // the damage.
    if (std::ranges::count(impactedTargets, projectile->ImpactedTarget()) > 0)
        return projectile->PreventHittingTarget();

    const Engine::Vec3 facing = projectile->Owner()->Forward();
    projectile->Owner()->SetForward({facing.x, 0, facing.z});
    impactedTargets.push_back(projectile->ImpactedTarget());

    // The count grows only in `OnWouldDie`, so the first hit is evaluated with 0.
    const float factor = damageFactorFormula.Evaluate(static_cast<float>(hitsCount));
    currentDamageFactor = Engine::Math::Clamp(factor, minDamageFactor, 1.f);
    PavroKit::Healthies::HitInfo hit = projectile->HitInfo();
    // Taken from the original damage, so factors do not build up: 100 with a factor of 0.5 gives
    // 50, whatever the earlier hits did.
    hit.damage = hit.originalDamage * currentDamageFactor;
    projectile->SetHitInfo(hit);
}

void ProjectilePenetrativeExtension::OnWouldDie() {
    if (currentDamageFactor > minDamageFactor) {
        ++hitsCount;
        // With the default of 2, the first two deaths are prevented; the third raises the count to
        // 3 and goes through.
        if (penetrationsCount == unlimited || hitsCount <= penetrationsCount)
            return projectile->PreventDeath();
    }
    // From here on, arming the same shot again, as a ricochet does, keeps the count, so that used
    // penetrations do not come back.
    resetPenetratesCounterOnInitialize = false;
}

void ProjectilePenetrativeExtension::OnDespawned() {
    // The list belongs to one shot. An entry left in it would shield that target from a later shot
    // that gets this same instance.
    ClearImpactedTargets();
    Unbind();
}
