#pragma once

#include "engine/object/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// A control that each click switches on or off.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
    ENGINE_TYPE(Toggle, Selectable);

public:
    /// For every real change, also by code.
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent&) override { OnSubmit(); }
    void OnSubmit() override;

protected:
    void OnAssembled() override;

private:
    void ShowCheckMark(float seconds) const;

    bool isOn = false;
    Ref<Graphic> checkMark;
};

}
