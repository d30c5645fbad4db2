/*
 * Flies projectiles along a quadratic curve, with the progress taken from a clock and not from a
 * speed. `Lob` keeps the start time, the duration and the control point, while both ends are
 * passed in on each call, so that one kind can land on a fixed point and the other can follow a
 * moving target. Initialization starts the clock; the frame update moves the projectile until the
 * time is up, then puts it exactly on the end and reports the arrival.
 */
#include "combat/projectiles/ObliqueProjectiles.h"

#include "combat/indicators/AttackIndicatorShapes.h"
#include "combat/indicators/AttackIndicatorsHandler.h"
#include "combat/projectiles/HitQueries.h"
#include "core/utilities/KBezier.h"

namespace PavroKit::Weaponry {

void Lob::Start(Vec3 curveMidPoint) {
    startTime = Time::Now();
    midPoint = curveMidPoint;
}

Vec3 Lob::CurrentPoint(Vec3 from, Vec3 to) const {
    // The share of the travel time that has passed: 0.25 seconds into a lob of 0.5 gives 0.5.
    // Callers check `IsOver` first, which also keeps a duration of zero from being divided by.
    return KBezier::GetPointOnQuadraticCurve((Time::Now() - startTime) / travelDuration, from, midPoint, to);
}

ENGINE_DESCRIBE(ObliqueProjectile) {
    ENGINE_FIELD(hitTriggers);
    ENGINE_FIELD(damageableLayers);
}

void ObliqueProjectile::SetProperties(Vec3 point, float travelDuration, float height, float damageRadius,
                                      bool displayIndicator) {
    landingPoint = point;
    lob.travelDuration = travelDuration;
    throwHeight = height;
    landingDamageRadius = damageRadius;
    displayAttackIndicator = displayIndicator;
}

void ObliqueProjectile::OnDestroyed() {
    Base::OnDestroyed();
    ReleaseIndicator();
}

void ObliqueProjectile::OnInitialize() {
    Base::OnInitialize();
    // At half time the curve weighs each end by 0.25 and this control point by 0.5, so a height of
    // 6 lifts the middle of the flight by 3.
    lob.Start(Math::Lerp(SpawnPoint(), landingPoint, 0.5f) + Math::Up * throwHeight);
    hasLanded = false;
    // Gives back the indicator of an earlier flight, in case the projectile is initialized again
    // without a despawn in between.
    ReleaseIndicator();
    if (displayAttackIndicator)
        ShowIndicator();
}

void ObliqueProjectile::OnBeforeDespawn() {
    Base::OnBeforeDespawn();
    ReleaseIndicator();
}

void ObliqueProjectile::FrameUpdate() {
    if (!isActive)
        return;
    if (!lob.IsOver())
        return Owner()->SetPosition(lob.CurrentPoint(SpawnPoint(), landingPoint));

    Owner()->SetPosition(landingPoint);
    // One that an extension keeps alive arrives again, but bursts only once.
    if (!std::exchange(hasLanded, true))
        DamageLandingArea();
    ReleaseIndicator();
    Arrive(nullptr, landingPoint, Math::Up);
}

void ObliqueProjectile::DamageLandingArea() {
    ForEachObjectInSphere(landingPoint, landingDamageRadius, damageableLayers.Value(), TriggerRuleFor(hitTriggers),
                          [this](const Ref<SceneObject>& object) {
                              if (const auto healthy = ActorHealthOf(object))
                                  healthy->TakeDamage(hitInfo);
                          });
}

void ObliqueProjectile::ShowIndicator() {
    const Ref<AttackIndicatorsHandler>& handler = AttackIndicatorsHandler::Instance();
    if (!handler)
        return;

    CircleAttackIndicatorData indicatorData;
    indicatorData.SetData(landingPoint, landingDamageRadius);
    activeIndicator = handler->RequestAttackIndicator<CircleAttackIndicator>(indicatorData);
    if (activeIndicator)
        activeIndicator->StartCharging(lob.travelDuration);
}

void ObliqueProjectile::ReleaseIndicator() {
    // Emptied before the release, so that landing, despawn and destruction can each call this and
    // the same indicator is handed over at most once.
    const auto indicator = std::exchange(activeIndicator, nullptr);
    if (const Ref<AttackIndicatorsHandler>& handler = AttackIndicatorsHandler::Instance())
        handler->ReleaseAttackIndicator(indicator);
}

ENGINE_DESCRIBE(DirectedObliqueProjectile) {
    ENGINE_FIELD(defaultTarvelDuration);
    ENGINE_FIELD(defaultThrowHeight);
    ENGINE_FIELD(defaultMidPointPercentage);
    ENGINE_FIELD(defaultTravelAngle);
}

void DirectedObliqueProjectile::SetProperties(float travelDuration, float throwHeight, float throwAngle,
                                              float midPercentage) {
    assignedProperties = {travelDuration, throwHeight, throwAngle, midPercentage};
}

void DirectedObliqueProjectile::OnInitialize() {
    Base::OnInitialize();
    const Properties properties = assignedProperties
                                      ? *assignedProperties
                                      : Properties{defaultTarvelDuration, defaultThrowHeight,
                                                   defaultTravelAngle.Value(), defaultMidPointPercentage};
    // The lob keeps its old values here, which does no harm: without a damage point the frame
    // update ends the flight before it reads them.
    if (!targetDamagePoint)
        return;

    const Vec3 chord = targetDamagePoint->Position() - SpawnPoint();
    // An offset from the spawn point. Turning it about the chord leaves its part along the chord
    // alone and swings only the rise: at 90 degrees a level shot curves to the side instead of
    // upward.
    const Vec3 rise = chord * properties.midPercentage + Math::Up * properties.throwHeight;
    lob.travelDuration = properties.travelDuration;
    lob.Start(SpawnPoint() + Math::AngleAxis(properties.throwAngle, chord) * rise);
}

void DirectedObliqueProjectile::OnBeforeDespawn() {
    Base::OnBeforeDespawn();
    // Dropped so that the next shot of a reused projectile takes the defaults, unless it is given
    // properties of its own.
    assignedProperties.reset();
}

void DirectedObliqueProjectile::FrameUpdate() {
    if (!isActive)
        return;
    if (!Target() || !targetDamagePoint)
        return Arrive(nullptr, Owner()->Position(), Math::Up);

    // Read anew on each frame, so the end of the curve follows the target, while the control point
    // stays where the launch put it.
    const Vec3 goal = targetDamagePoint->Position();
    if (!lob.IsOver())
        return Owner()->SetPosition(lob.CurrentPoint(SpawnPoint(), goal));

    Owner()->SetPosition(goal);
    Arrive(Target(), goal, Math::Up);
}

}
