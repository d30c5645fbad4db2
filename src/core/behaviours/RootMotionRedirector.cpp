/*
 * Listens to the animator on its own object and, at each root motion report, adds the waiting
 * deltas to the position and Euler angles of redirectTo.
 */
#include "core/behaviours/RootMotionRedirector.h"

#include "core/logging/PavroDebugger.h"
#include "engine/animation/Animator.h"

namespace PavroKit {

ENGINE_DESCRIBE(RootMotionRedirector) {
    ENGINE_FIELD(redirectTo);
}

void RootMotionRedirector::OnCreated() {
    const auto animator = GetComponent<Engine::Animator>();
    if (animator && redirectTo)
        animator->OnRootMotion.Add(this, &RootMotionRedirector::OnRootMotion);
    else
        PavroDebugger::Log("Root Motion Redirector", "It needs an animator and an object to move.", LogType::Error,
                           this);
}

void RootMotionRedirector::OnRootMotion() {
    // Deltas that are set while this is disabled stay stored, and apply at the first report after
    // it is enabled.
    if (!IsEnabled() || !redirectTo)
        return;

    // The exchange clears the delta as it is read, so one that is set once moves the target once.
    if (deltaPosition != Math::Zero)
        redirectTo->SetPosition(redirectTo->Position() + std::exchange(deltaPosition, Math::Zero));
    // Euler angles do not read back exactly, so writing them on every frame would make the object drift.
    if (deltaRotation != Math::Zero)
        redirectTo->SetEulerAngles(redirectTo->EulerAngles() + std::exchange(deltaRotation, Math::Zero));
}

}
