/*
 * Drives an indicator's visibility and its charge. Hide stops the charge, waits for the motion
 * controller to report completion and then runs the caller's callback; without a controller that
 * happens at once.
 */
#include "combat/indicators/AttackIndicator.h"

#include "presentation/motions/controllers/VisibilityMotionController.h"

namespace PavroKit {

ENGINE_DESCRIBE(AttackIndicator) {
    ENGINE_FIELD(motionController);
}

void AttackIndicator::Show(bool immediate) {
    if (motionController)
        motionController->Show(immediate);
}

void AttackIndicator::Hide(bool immediate, Callback<Ref<AttackIndicator>> hideAction) {
    StopCharging();
    onHideAction = std::move(hideAction);
    if (!motionController)
        return OnHidden();

    // Removed first, so that a second Hide during the first leaves one subscription, with the
    // newer callback.
    motionController->OnHideComplete().Remove(this);
    motionController->OnHideComplete().Add(this, &AttackIndicator::OnHidden);
    motionController->Hide(immediate);
}

void AttackIndicator::OnHidden() {
    if (motionController)
        motionController->OnHideComplete().Remove(this);
    std::exchange(onHideAction, nullptr)(this);
}

void AttackIndicator::StartCharging(float duration) {
    chargeEnum.Stop();
    chargeEnum = StartRoutine(Charge(duration));
}

void AttackIndicator::StopCharging() {
    std::exchange(chargeEnum, {}).Stop();
}

Routine AttackIndicator::Charge(float duration) {
    OnStartCharging();
    for (const float start = Time::Now(); Time::Now() < start + duration;) {
        // With a duration of 2, half a second in gives 0.25. A duration of 0 skips the loop and
        // completes at once.
        OnCharging((Time::Now() - start) / duration);
        co_await Engine::NextFrame();
    }
    OnCompleteCharging();
}

}
