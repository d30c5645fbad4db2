/*
 * Follows one pointer press from start to end and decides whether it is a tap or a scroll. Press
 * remembers the selectable under the pointer and marks it active, Hold turns the press into a drag
 * once it has moved far enough, and Release selects or ends the scroll. The pending selectable is
 * given up when a drag starts, so one press never does both. Scrolling is only reported through
 * events; nothing is moved here.
 */
#include "combat/screen/ScrollAndSelectSceneObjectsHandler.h"

#include "core/logging/PavroDebugger.h"
#include "core/utilities/KHelper.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace PavroKit {

using Engine::Input;

namespace {

void ShowAsReleased(const Ref<ISelectable>& selectable) {
    if (selectable && selectable->Interactable())
        selectable->SetSelectableState(selectable->IsSelected() ? SelectableState::Selected : SelectableState::Normal);
}

}

ENGINE_DESCRIBE(ScrollAndSelectSceneObjectsHandler) {
    ENGINE_FIELD(cam);
    ENGINE_FIELD(selectableLayers);
    ENGINE_FIELD(dragThreshold);
    ENGINE_FIELD(horizontalDrag);
    ENGINE_FIELD(verticalDrag);
    ENGINE_FIELD(pointerDown);
    ENGINE_FIELD(scrollStarted);
    ENGINE_FIELD(scrolling);
    ENGINE_FIELD(scrollEnded);
}

void ScrollAndSelectSceneObjectsHandler::OnCreated() {
    if (!cam)
        PavroDebugger::Log("Scroll And Select", "Without a camera nothing can be selected.", LogType::Error, this);
}

void ScrollAndSelectSceneObjectsHandler::FrameUpdate() {
    if (Input::WasPointerPressed())
        Press();
    else if (isPressed && Input::IsPointerHeld())
        Hold();
    else if (isPressed && Input::WasPointerReleased())
        Release();
}

void ScrollAndSelectSceneObjectsHandler::Press() {
    // A press refused here leaves isPressed unset, so Hold and Release pass it over too.
    if (KHelper::IsPointerOverSceneObject())
        return;

    initialPressPoint = previousDragPosition = Input::PointerPosition();
    initialSelection = SelectableUnderPointer();
    if (initialSelection && initialSelection->Interactable())
        initialSelection->SetSelectableState(SelectableState::Active);
    pointerDown.Raise();
    isPressed = true;
}

void ScrollAndSelectSceneObjectsHandler::Hold() {
    if (isDragging) {
        scrolling.Raise(ScrollDelta());
    } else if (Math::Distance(DragPosition(), initialPressPoint) / Engine::Screen::Size().x > dragThreshold) {
        // With a threshold of 0.05 on a screen 1920 pixels wide this takes more than 96 pixels.
        // The scrolling event starts with the next held frame, and the way up to here is not
        // reported.
        isDragging = true;
        ShowAsReleased(std::exchange(initialSelection, nullptr));
        scrollStarted.Raise();
    }
    previousDragPosition = DragPosition();
}

void ScrollAndSelectSceneObjectsHandler::Release() {
    if (const Ref<ISelectable> pressed = std::exchange(initialSelection, nullptr)) {
        // The ray is cast again, because a tap counts only if it ends on the selectable where it
        // began.
        if (pressed == SelectableUnderPointer())
            pressed->Interactable() ? pressed->Select() : pressed->SelectWhileNotInteractable();
        // Needed also when the pointer has slid off, as the object would otherwise stay in the
        // Active state.
        ShowAsReleased(pressed);
    }
    // Hold does not run in the frame of the release, so this event carries that frame's movement.
    if (std::exchange(isDragging, false))
        scrollEnded.Raise(ScrollDelta());
    isPressed = false;
}

Ref<ISelectable> ScrollAndSelectSceneObjectsHandler::SelectableUnderPointer() const {
    if (!cam)
        return nullptr;
    const auto hit = Engine::Physics::Raycast(cam->ScreenPointToRay(Input::PointerPosition()),
                                              std::numeric_limits<float>::infinity(), selectableLayers);
    return hit ? hit->collider->GetComponent<ISelectable>() : nullptr;
}

Vec2 ScrollAndSelectSceneObjectsHandler::DragPosition() const {
    const Vec2 pointer = Input::PointerPosition();
    return {horizontalDrag ? pointer.x : initialPressPoint.x, verticalDrag ? pointer.y : initialPressPoint.y};
}

Vec3 ScrollAndSelectSceneObjectsHandler::ScrollDelta() const {
    // Moving from x 960 to 864 on a screen 1920 pixels wide gives 0.05; y is divided by the width
    // too.
    return {(previousDragPosition - DragPosition()) / Engine::Screen::Size().x, 0};
}

}
