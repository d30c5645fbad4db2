#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// The mouse or one finger, as its handlers see it. Positions are screen pixels.
struct PointerEvent {
    static constexpr int Mouse = -1;

    /// `Mouse` or a finger's id.
    int pointerId = Mouse;
    Vec2 position;
    /// Since the last frame.
    Vec2 delta;
    Vec2 pressPosition;
    /// The object of the frontmost graphic under it, or none.
    Ref<SceneObject> hit;
};

// A component takes part in input by inheriting any of these. An event goes to the object that was hit, or to its
// nearest ancestor with an enabled handler for it, and there to every such handler.

class PointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

/// Goes to the object that took the press, wherever it ends; also when another object's drag takes it over.
class PointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

/// A press and a release on the same object, with no other object's drag in between.
class PointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

class HoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
    virtual void OnPointerExit(const PointerEvent& event) = 0;

protected:
    ~HoverHandler() = default;
};

class DragHandler {
public:
    /// Whether a drag begins only once the pointer has moved `EventSystem::DragThreshold`.
    virtual bool UsesDragThreshold() const { return true; }
    /// The pointer went down on it or on something within it.
    virtual void OnDragPossible(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    /// In each frame of the drag in which the pointer moved.
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

class ScrollHandler {
public:
    /// `notches.y` is positive away from the player.
    virtual void OnScroll(Vec2 notches) = 0;

protected:
    ~ScrollHandler() = default;
};

/// The selection goes to the nearest of these when the pointer is pressed, or else is cleared.
class SelectionHandler {
public:
    virtual void OnSelectionChanged(bool selected) = 0;

protected:
    ~SelectionHandler() = default;
};

/// The Enter key, for the selected object, provided that the pointer could reach it too.
class SubmitHandler {
public:
    virtual void OnSubmit() = 0;

protected:
    ~SubmitHandler() = default;
};

/// Makes the button on its object the way back from its screen, such as a popup's close button: Escape, the back key,
/// presses it as Enter presses the selection, provided that the pointer could reach it too. Where several could be
/// reached, the one on the frontmost canvas is pressed, and only that one.
class BackKey final : public Component {
    ENGINE_TYPE(BackKey, Component);
};

/// Brings the mouse, the touches and the wheel to the UI at the start of each frame. It needs no object in the scene.
class EventSystem {
public:
    /// In screen pixels.
    static constexpr float DragThreshold = 10;

    /// Whether the mouse, or the finger with that id, was over a graphic that takes touches as this frame began.
    static bool IsPointerOverUi(int pointerId = PointerEvent::Mouse);

    static Ref<SceneObject> Selected();
    /// None clears the selection.
    static void Select(const Ref<SceneObject>& object);
};

}
