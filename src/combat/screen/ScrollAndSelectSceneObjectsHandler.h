#pragma once

#include "core/Core.h"

namespace Engine {
class Camera;
}

namespace PavroKit {

enum class SelectableState { Normal = 0, Disabled = 1, Hovered = 2, Active = 3, Selected = 4 };

/// For a component beside a collider that a `ScrollAndSelectSceneObjectsHandler` can select.
class ISelectable {
public:
    virtual ~ISelectable() = default;

    virtual bool Interactable() const = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual bool IsSelected() const = 0;
    virtual void SetIsSelected(bool selected) = 0;

    virtual void SetSelectableState(SelectableState state) = 0;
    virtual void Select() = 0;
    virtual void SelectWhileNotInteractable() = 0;
    virtual void Deselect() = 0;
};

/// Makes a tap on a scene object a selection, and a drag anywhere a scroll. Distances are shares of the screen's width.
class ScrollAndSelectSceneObjectsHandler final : public Component {
    ENGINE_TYPE(ScrollAndSelectSceneObjectsHandler, Component);

public:
    Event<>& PointerDown() { return pointerDown; }
    Event<>& ScrollStarted() { return scrollStarted; }
    /// Both with the way since the last frame, against the pointer's direction.
    Event<Vec3>& Scrolling() { return scrolling; }
    Event<Vec3>& ScrollEnded() { return scrollEnded; }

protected:
    void OnCreated() override;
    void FrameUpdate() override;

private:
    void Press();
    void Hold();
    void Release();

    Ref<ISelectable> SelectableUnderPointer() const;
    /// Where the pointer is, on the axes that can be dragged.
    Vec2 DragPosition() const;
    Vec3 ScrollDelta() const;

    Ref<Engine::Camera> cam;
    LayerMask selectableLayers;
    float dragThreshold = 0.05f;
    bool horizontalDrag = true;
    bool verticalDrag = true;
    Event<> pointerDown;
    Event<> scrollStarted;
    Event<Vec3> scrolling;
    Event<Vec3> scrollEnded;

    Ref<ISelectable> initialSelection;
    Vec2 initialPressPoint{0};
    Vec2 previousDragPosition{0};
    bool isPressed = false;
    bool isDragging = false;
};

}
