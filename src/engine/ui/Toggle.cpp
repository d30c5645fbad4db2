/*
 * Flips a flag on a click or submit, fades the check mark to match, and raises the event for real
 * changes.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Engine {

ENGINE_DESCRIBE(Toggle) {
    ENGINE_FIELD(isOn);
    ENGINE_FIELD(checkMark);
    ENGINE_FIELD(onValueChanged);
    ENGINE_METHOD(SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn)
        return;
    // The flag is set before the event, so listeners already read the new state.
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowCheckMark(FadeDuration());
}

void Toggle::OnSubmit() {
    if (AcceptsInput())
        SetIsOn(!isOn);
}

void Toggle::OnAssembled() {
    Base::OnAssembled();
    ShowCheckMark(0);
}

void Toggle::ShowCheckMark(float seconds) const {
    if (checkMark)
        checkMark->FadeTint(Color::White.WithAlpha(isOn), seconds);
}

}
