#pragma once

#include "core/Core.h"

namespace Engine {
class Collider;
}

namespace PavroKit {

/// A buffer of colliders, and how many of its entries count.
using ColliderArrayIntEvent = Event<std::span<const Ref<Engine::Collider>>, int>;

/// Looks for colliders in a sphere at a fixed rate.
class AreaDetector final : public Component {
    ENGINE_TYPE(AreaDetector, Component);

public:
    /// The next detection is one `detectionRate` from now.
    void Activate();
    void Deactivate() { isActive = false; }
    /// Makes the next detection due at once.
    void ForceDetect() { nextDetectionTime = Time::Now() - 1; }
    bool IsActive() const { return isActive; }

    /// The whole buffer; entries past the count are stale.
    std::span<const Ref<Engine::Collider>> GetDetectedColliders() const { return detectedColliders; }
    int GetDetectedCollidersCount() const { return detectedCount; }

    /// At every detection, also one that finds nothing.
    ColliderArrayIntEvent OnUpdate;
    ColliderArrayIntEvent OnTargetDetected;

protected:
    void OnCreated() override;
    void FrameUpdate() override;

private:
    bool handleActivationOnAwake = true;
    bool activateOnAwake = true;
    bool deactivateAfterDetectingTarget = false;
    float detectionRate = 0.5f;
    float detectionRadius = 5;
    Ref<SceneObject> detectionCenter;
    int detectionMaxCount = 50;
    LayerMask detectionLayers;

    std::vector<Ref<Engine::Collider>> detectedColliders;
    int detectedCount = 0;
    float nextDetectionTime = 0;
    bool isActive = false;
};

}
