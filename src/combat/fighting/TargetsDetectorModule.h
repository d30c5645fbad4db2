#pragma once

#include "combat/fighting/CharacterCombat.h"
#include "engine/physics/Physics.h"

namespace PavroKit::CharacterControls {

/// Looks around at intervals, and names the nearest collider on the target layers as the character's target.
class TargetsDetectorModule final : public CharacterCombatModule {
    ENGINE_TYPE(TargetsDetectorModule, CharacterCombatModule);

public:
    bool UseLateUpdate() const override { return true; }

    /// Looks around now, and starts the interval anew.
    void Detect();

    const Ref<Engine::Collider>& Target() const { return target; }
    /// Nearest first, as of the last detection: some may have been destroyed since.
    const std::vector<Ref<Engine::Collider>>& GetSortedDetectedColliders() const { return sortedTargetsInRange; }

    Event<Ref<Engine::Collider>>& OnFoundPotentialTarget() { return onFoundPotentialTarget; }
    Event<Ref<Engine::Collider>>& OnFoundTarget() { return onFoundTarget; }
    Event<>& OnLostPotentialTarget() { return onLostPotentialTarget; }
    Event<>& OnLostTarget() { return onLostTarget; }

protected:
    void OnInitialize() override { sortedTargetsInRange.reserve(maxDetections); }
    void LateFrameUpdate() override;

private:
    static constexpr std::size_t maxDetections = 100;

    void CollectTargetsInRange();
    void LoseTargets();

    PavroFloat detectionRadius{15};
    /// The length of the capsule's axis, with the character at its middle.
    PavroFloat detectionHeight{0};
    float detectionIntervals = 0.2f;
    PavroLayerMask targetLayers;
    /// Not supported: with this on, no target is ever settled on.
    bool obstaclesBlockSight = false;
    PavroLayerMask obstacleLayers;
    Engine::TriggerRule queryTriggerObstacles = Engine::TriggerRule::Ignore;
    Event<Ref<Engine::Collider>> onFoundPotentialTarget;
    Event<Ref<Engine::Collider>> onFoundTarget;
    Event<> onLostPotentialTarget;
    Event<> onLostTarget;

    float nextDetectionTime = 0;
    Ref<Engine::Collider> potentialTarget;
    Ref<Engine::Collider> target;
    std::vector<Ref<Engine::Collider>> sortedTargetsInRange;
};

}
