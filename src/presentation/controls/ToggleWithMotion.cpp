/*
 * Applies one on/off value to a check mark, two groups of elements and a sound, then tells
 * listeners. The start value, Switch and outside callers all go through SetValue, so the parts
 * change together.
 */
#include "presentation/controls/ToggleWithMotion.h"

#include "audio/players/SFXPlayer.h"
#include "presentation/controls/RectToRect.h"
#include "presentation/kui/ElementVisibility.h"

namespace PavroKit {

ENGINE_DESCRIBE(ToggleWithMotion) {
    ENGINE_FIELD(prewarm);
    ENGINE_FIELD(defaultValue);
    ENGINE_FIELD(checkMarkRTR);
    ENGINE_FIELD(onUIE);
    ENGINE_FIELD(offUIE);
    ENGINE_FIELD(turnOnAudio);
    ENGINE_FIELD(turnOffAudio);
    ENGINE_FIELD(OnValueChanged);
    ENGINE_METHOD(Switch);
}

void ToggleWithMotion::OnStarted() {
    if (prewarm)
        SetValue(defaultValue, true);
}

void ToggleWithMotion::SetValue(bool on, bool immediate) {
    const int place = on ? 1 : 0;
    // Immediate passes a duration of 0; otherwise the mark's own duration applies.
    if (checkMarkRTR && immediate)
        checkMarkRTR->GoToRect(place, 0);
    else if (checkMarkRTR)
        checkMarkRTR->GoToRect(place);

    for (const auto& element : onUIE)
        SetVisibility(element, on, immediate);
    for (const auto& element : offUIE)
        SetVisibility(element, !on, immediate);

    if (const SFXClip& sound = on ? turnOnAudio : turnOffAudio; !immediate && sound.Clip())
        SFXPlayer::Play(sound);

    // Stored before the event, so a listener that reads IsOn or calls Switch works from the new
    // value.
    isOn = on;
    OnValueChanged.Raise(on);
}

}
