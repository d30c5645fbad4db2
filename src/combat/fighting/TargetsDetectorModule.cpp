/*
 * Runs a capsule query around the character whenever the interval has passed, sorts the hits by
 * distance and compares the nearest with the remembered targets. Events are raised only when that
 * nearest collider changes or when nothing is left in range.
 */
#include "combat/fighting/TargetsDetectorModule.h"

namespace PavroKit::CharacterControls {

using Engine::Collider;

ENGINE_DESCRIBE(TargetsDetectorModule) {
    type.Menu("Auto Attacking/Targets Detector");
    ENGINE_FIELD(detectionRadius);
    ENGINE_FIELD(detectionHeight);
    ENGINE_FIELD(detectionIntervals);
    ENGINE_FIELD(targetLayers);
    ENGINE_FIELD(obstaclesBlockSight);
    ENGINE_FIELD(obstacleLayers);
    ENGINE_FIELD(queryTriggerObstacles);
    ENGINE_FIELD(onFoundPotentialTarget);
    ENGINE_FIELD(onFoundTarget);
    ENGINE_FIELD(onLostPotentialTarget);
    ENGINE_FIELD(onLostTarget);
}

void TargetsDetectorModule::LateFrameUpdate() {
    if (Time::Now() > nextDetectionTime)
        Detect();
}

void TargetsDetectorModule::Detect() {
    nextDetectionTime = Time::Now() + detectionIntervals;
    CollectTargetsInRange();
    if (sortedTargetsInRange.empty())
        return LoseTargets();

    if (potentialTarget != sortedTargetsInRange.front()) {
        potentialTarget = sortedTargetsInRange.front();
        onFoundPotentialTarget.Raise(potentialTarget);
    }
    if (obstaclesBlockSight)
        return Engine::Log::Error("Implement this", characterCombat.Get());

    if (target != potentialTarget) {
        target = potentialTarget;
        onFoundTarget.Raise(target);
    }
}

void TargetsDetectorModule::CollectTargetsInRange() {
    const Vec3 center = characterCombat->Owner()->Position();
    // The height is the distance between the centres of the end caps, and the radius reaches
    // beyond them: height 4 with radius 15 spans 34 units in all, and height 0 gives a sphere.
    const Vec3 halfAxis = Math::Up * (detectionHeight.Value() / 2);

    // The query fills existing elements, so the list is first stretched to its limit and then cut
    // to the number of hits.
    sortedTargetsInRange.resize(maxDetections);
    sortedTargetsInRange.resize(Engine::Physics::OverlapCapsule(
        center - halfAxis, center + halfAxis, detectionRadius.Value(), sortedTargetsInRange, targetLayers.Value()));
    std::ranges::sort(sortedTargetsInRange, {}, [center](const Ref<Collider>& collider) {
        return Math::SqrDistance(center, collider->Owner()->Position());
    });
}

// A target that has been destroyed goes without an event.
void TargetsDetectorModule::LoseTargets() {
    // Each field is cleared before its event, so a repeated loss stays silent.
    if (std::exchange(potentialTarget, nullptr))
        onLostPotentialTarget.Raise();
    if (std::exchange(target, nullptr))
        onLostTarget.Raise();
}

}
