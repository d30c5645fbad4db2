/*
 * Turns pointer callbacks into words on a label, so that the order of events can be watched in the
 * scene.
 */
#pragma once

#include "combat/screen/Pavro3DPointer.h"

namespace Engine {
class Label;
}

namespace PavroKit::Demos {

/// Names on a label whatever the world pointer last did to its object.
class PointerProp final : public Component, public IPavro3DPointerReceiver {
    ENGINE_TYPE(PointerProp, Component);

public:
    // The pointer's side reads and changes the same flag that is authored on the component.
    bool IsDraggable() const override { return draggable; }
    void SetIsDraggable(bool value) override { draggable = value; }

    void OnPointerEnter() override { Say("Hovered"); }
    void OnPointerExit() override { Say("Left"); }
    void OnPointerDown() override { Say("Pressed"); }
    void OnPointerUp() override { Say("Clicked"); }
    void OnPointerUpWithNoDown() override { Say("Dropped on"); }
    void OnPointerClickCanceled() override { Say("Cancelled"); }
    // Deliberately silent, so that the last message stays readable while the pointer rests here.
    void OnPointerStay(Vec3) override {}
    void OnDragStarted() override { Say("Dragged"); }
    void OnDragEnded() override { Say("Let go"); }

private:
    void Say(std::string_view what) const;

    Ref<Engine::Label> label;
    bool draggable = false;
};

}
