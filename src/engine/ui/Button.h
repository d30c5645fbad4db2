#pragma once

#include "engine/object/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// A control that raises an event when it is clicked.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
    ENGINE_TYPE(Button, Selectable);

public:
    Event<> onClick;

    /// Does nothing unless it accepts input.
    void Press();

    void OnPointerClick(const PointerEvent&) override { Press(); }
    void OnSubmit() override { Press(); }
};

}
