/*
 * Polls a sphere around a center object and hands the colliders found to listeners. Activation
 * sets the time of the next detection, and each frame compares the clock with it, so forcing a
 * detection has no effect while the detector is inactive.
 */
#include "core/detectors/AreaDetector.h"

#include "core/logging/PavroDebugger.h"
#include "engine/physics/Physics.h"

namespace PavroKit {

ENGINE_DESCRIBE(AreaDetector) {
    ENGINE_FIELD(handleActivationOnAwake);
    ENGINE_FIELD(activateOnAwake);
    ENGINE_FIELD(deactivateAfterDetectingTarget);
    ENGINE_FIELD(detectionRate);
    ENGINE_FIELD(detectionRadius);
    ENGINE_FIELD(detectionCenter);
    ENGINE_FIELD(detectionMaxCount).Range(0, 10000);
    ENGINE_FIELD(detectionLayers);
    ENGINE_FIELD(OnUpdate);
    ENGINE_FIELD(OnTargetDetected);
    ENGINE_METHOD(Activate);
    ENGINE_METHOD(Deactivate);
    ENGINE_METHOD(ForceDetect);
}

void AreaDetector::OnCreated() {
    if (!detectionCenter)
        PavroDebugger::Log("Area Detector", "The detection center isn't set.", LogType::Error, this);
    if (handleActivationOnAwake)
        activateOnAwake ? Activate() : Deactivate();
    // A negative maximum would become a huge size when converted, so it counts as 0.
    detectedColliders.resize(std::max(detectionMaxCount, 0));
}

void AreaDetector::Activate() {
    isActive = true;
    nextDetectionTime = Time::Now() + detectionRate;
}

void AreaDetector::FrameUpdate() {
    if (!isActive || Time::Now() < nextDetectionTime || !detectionCenter)
        return;

    detectedCount = Engine::Physics::OverlapSphere(detectionCenter->Position(), detectionRadius, detectedColliders,
                                                   detectionLayers);
    if (detectedCount > 0) {
        // Deactivates before raising, so a listener that calls Activate keeps the detector
        // running.
        if (deactivateAfterDetectingTarget)
            Deactivate();
        OnTargetDetected.Raise(detectedColliders, detectedCount);
    }
    // Replaces a time set by a listener of OnTargetDetected; one set by a listener of OnUpdate
    // stands.
    nextDetectionTime = Time::Now() + detectionRate;
    OnUpdate.Raise(detectedColliders, detectedCount);
}

}
