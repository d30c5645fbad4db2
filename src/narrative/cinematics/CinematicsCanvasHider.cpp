/*
 * Ties a canvas group's alpha to the cinematic events: the start event fades it to 0, the end
 * event back to 1. OnCreated prepares the group and the tween that SetShown drives, and the
 * component listens only while it is enabled.
 */
#include "narrative/cinematics/CinematicsCanvasHider.h"

#include "engine/ui/Canvas.h"
#include "narrative/cinematics/Cinematics.h"
#include "presentation/tweens/KTweener.h"

namespace PavroKit {

ENGINE_DESCRIBE(CinematicsCanvasHider) {
    ENGINE_FIELD(hideDuration);
    ENGINE_FIELD(disableGraphicsRaycaster);
}

void CinematicsCanvasHider::OnCreated() {
    canvasGroup = Owner()->GetOrAddComponent<Engine::CanvasGroup>();
    canvasRayCaster = GetComponent<Engine::Raycaster>();
    alphaTween =
        std::make_shared<KTweeners::KTweenFloat>(Callback<float>(canvasGroup.Get(), &Engine::CanvasGroup::SetAlpha));
}

void CinematicsCanvasHider::OnEnabled() {
    Cinematics::OnCinematicStart().Add(this, [this](bool instant) { SetShown(false, instant); });
    Cinematics::OnCinematicEnd().Add(this, [this](bool instant) { SetShown(true, instant); });
}

void CinematicsCanvasHider::OnDisabled() {
    Cinematics::OnCinematicStart().Remove(this);
    Cinematics::OnCinematicEnd().Remove(this);
}

// The fade starts from the current alpha, so one that interrupts another goes on without a jump.
// Touches switch at once, as the fade begins.
void CinematicsCanvasHider::SetShown(bool shown, bool instant) {
    KTweeners::KTweener::FloatChange(alphaTween, canvasGroup->Alpha(), shown ? 1 : 0, instant ? 0 : hideDuration);
    if (disableGraphicsRaycaster && canvasRayCaster)
        canvasRayCaster->SetEnabled(shown);
}

}
