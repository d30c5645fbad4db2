/*
 * Fires pooled projectiles at a point. Each task stocks its pool once in OnInitialize; every
 * OnStart then takes a shot from it, sets the properties of its kind and launches it. As instant
 * tasks they succeed in the same tick, whether or not a shot was available, and do not wait for
 * the shot to land.
 */
#include "ai/tasks/ProjectileTasks.h"

#include "combat/projectiles/ObliqueProjectiles.h"
#include "combat/projectiles/StraightProjectile.h"
#include "core/logging/PavroDebugger.h"
#include "engine/math/Random.h"

namespace PavroKit::AI3 {

using Weaponry::ObliqueProjectile;
using Weaponry::Projectile;

ENGINE_DESCRIBE(ProjectileTask) {
    ENGINE_FIELD(spawnPoint);
    ENGINE_FIELD(damage);
}

// The kind is null both when nothing is assigned and when the cast in the caller finds another
// type, so one complaint covers both. The pool then stays unstocked and OnStart fires nothing.
void ProjectileTask::Stock(const Ref<Projectile>& kind, std::string_view logTag, std::string_view complaint) {
    if (kind)
        Weaponry::StockProjectilePool(projectilesPool, kind, agent.Get());
    else
        PavroDebugger::Log(logTag, complaint, LogType::Error, agent.Get());
}

Ref<Projectile> ProjectileTask::TakeShot() {
    // Requested with false for activation, so that the shot is moved to the spawn point before
    // SetActive and does not appear where it was last used.
    const Ref<Projectile> shot = projectilesPool.RequestUnit(nullptr, false);
    if (shot) {
        shot->Owner()->SetPosition(spawnPoint.Value());
        shot->Owner()->SetActive(true);
    }
    return shot;
}

void ProjectileTask::Launch(Projectile& shot, Vec3 towards) {
    constexpr bool isRanged = true;
    // The flight is measured from where the shot stands, so TakeShot has to place it first. From
    // (1, 0, 0) towards (4, 0, 0) the vector passed on is (3, 0, 0), not normalized.
    const Vec3 from = shot.Owner()->Position();
    shot.Initialize({Math::Round(damage.Value()), agent, isRanged}, from, towards - from, nullptr, &projectilesPool);
}

ENGINE_DESCRIBE(StraightProjectileTask) {
    OfferNode(type, "Tasks/Combat/Projectiles/Straight Projectile", {}, "Projectile");
    ENGINE_FIELD(projectile);
    ENGINE_FIELD(speed);
    ENGINE_FIELD(aimPoint);
}

void StraightProjectileTask::OnInitialize() {
    // The base binds spawnPoint and damage, which TakeShot and Launch read later.
    Base::OnInitialize();
    Bind(projectile, speed, aimPoint);
    Stock(projectile.Value().As<Projectile>(), "Straight Projectile Task",
          R"(The assigned projectile is null or not of type "Projectile".)");
}

void StraightProjectileTask::OnStart() {
    constexpr float slowestOverride = 0.001f;

    const Ref<Projectile> shot = TakeShot();
    if (!shot)
        return;
    const auto straight = shot.As<Weaponry::StraightProjectile>();
    // The override needs both a StraightProjectile and a speed above 0.001. Other kinds of
    // Projectile are still launched, without it.
    if (const float shotSpeed = speed.Value(); straight && shotSpeed > slowestOverride)
        straight->SetProperties(shotSpeed);
    Launch(*shot, aimPoint.Value());
}

ENGINE_DESCRIBE(ObliquetProjectileTask) {
    OfferNode(type, "Tasks/Combat/Projectiles/Oblique Projectile");
    ENGINE_FIELD(obliqueProjectile);
    ENGINE_FIELD(landingPoint);
    ENGINE_FIELD(landingDamageDiameter);
    ENGINE_FIELD(travelDuration);
    ENGINE_FIELD(throwHeight);
    ENGINE_FIELD(extraLandingRadius);
}

void ObliquetProjectileTask::OnInitialize() {
    Base::OnInitialize();
    Bind(obliqueProjectile, landingPoint, landingDamageDiameter, travelDuration, throwHeight, extraLandingRadius);
    Stock(obliqueProjectile.Value().As<ObliqueProjectile>(), "Oblique Projectile Task",
          R"(The assigned projectile is null or not of type "ObliqueProjectile", make sure to assign the component )"
          "itself not the game object.");
}

void ObliquetProjectileTask::OnStart() {
    constexpr bool displayIndicator = true;

    const auto shot = TakeShot().As<ObliqueProjectile>();
    if (!shot)
        return;
    const Vec3 aim = landingPoint.Value();
    // The properties get the scattered landing point, while Launch gets the plain aim. The
    // diameter is halved into a radius, so the default 4 becomes 2.
    shot->SetProperties(aim + DrawLandingOffset(), travelDuration.Value(), throwHeight.Value(),
                        landingDamageDiameter.Value() * 0.5f, displayIndicator);
    Launch(*shot, aim);
}

// A random direction on the ground plane times an evenly drawn distance. Distance, not area, is
// even, so shots gather towards the centre: with a radius of 4, half of them land within 2. A
// radius of 0 gives no offset.
Vec3 ObliquetProjectileTask::DrawLandingOffset() const {
    const Vec2 direction = Math::Normalized(Engine::Random::InsideUnitCircle());
    return Vec3(direction.x, 0, direction.y) * Engine::Random::Range(0.f, extraLandingRadius.Value());
}

}
