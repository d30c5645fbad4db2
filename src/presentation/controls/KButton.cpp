/*
 * A pointer click and a submit share one path: Press raises onClick, then plays the sound if a
 * clip is set. A submit also starts a routine that holds the pressed look for the fade time and
 * then returns to whatever state is current by then.
 */
#include "presentation/controls/KButton.h"

#include "audio/players/SFXPlayer.h"

namespace PavroKit {

ENGINE_DESCRIBE(KButton) {
    ENGINE_FIELD(onClick);
    ENGINE_FIELD(m_OnClickSFX);
    ENGINE_METHOD(Press);
}

KButton::KButton() {
    m_NodgeContent = true;
    m_NodgeBlock.defaultNodgeDuration = 0.5f;
    m_NodgeBlock.defaultNodgeEasing = {MotionType::EaseOutElastic, EaseInOutElasticParameters{0.5f}};
    m_NodgeBlock.customPressedNodgeProperties = true;
    m_NodgeBlock.pressedNodgeDuration = 0.05f;
    m_NodgeBlock.pressedNodgeEasing = {MotionType::Linear};
}

void KButton::Press() {
    if (!AcceptsInput())
        return;

    onClick.Raise();
    if (m_OnClickSFX.Clip())
        SFXPlayer::Play(m_OnClickSFX);
}

void KButton::OnSubmit() {
    Press();
    // Asked again after Press, because an onClick listener may have just disabled the button,
    // which must then not flash as pressed.
    if (AcceptsInput())
        StartRoutine(ShowSubmit());
}

Routine KButton::ShowSubmit() {
    DoStateTransition(Engine::SelectionState::Pressed, false);
    co_await Engine::RealSeconds(FadeDuration());
    DoStateTransition(CurrentState(), false);
}

}
