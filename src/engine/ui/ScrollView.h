#pragma once

#include "engine/object/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"

namespace Engine {

/// Moves a content rectangle behind a viewport, by dragging and by the wheel. It runs on real time.
class ScrollView : public RectComponent, public DragHandler, public ScrollHandler {
    ENGINE_TYPE(ScrollView, RectComponent);

public:
    /// What happens at the ends of the content.
    enum class Movement { Elastic, Clamped, Unrestricted };

    /// With the normalised position, late in each frame in which the content or the viewport moved or changed size.
    Event<Vec2> onValueChanged;

    const Ref<Rect>& Content() const { return content; }
    /// The content's parent.
    Ref<Rect> Viewport() const;

    bool IsHorizontal() const { return horizontal; }
    bool IsVertical() const { return vertical; }
    void SetHorizontal(bool scrolls) { horizontal = scrolls; }
    void SetVertical(bool scrolls) { vertical = scrolls; }

    /// (0, 0) shows the content's bottom left and (1, 1) its top right. Writing it stops the movement along that axis.
    Vec2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalNormalizedPosition(float position) { ScrollTo(0, position); }
    void SetVerticalNormalizedPosition(float position) { ScrollTo(1, position); }

    /// The content's, in units a second.
    Vec2 Velocity() const { return velocity; }
    void SetVelocity(Vec2 newVelocity) { velocity = newVelocity; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return drag.has_value(); }

    void OnDragPossible(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(Vec2 notches) override;

protected:
    void LateFrameUpdate() override;
    void OnDisabled() override;

private:
    struct Drag {
        int pointerId;
        /// From the pointer to the content's corner.
        Vec2 grip;
    };

    /// In the viewport's space, and grown about its pivot to at least the viewport's size.
    Area ContentArea() const;
    /// How far content in that place would have to move to cover the viewport.
    Vec2 Correction(const Area& area) const;
    Vec2 FreeAxes() const { return Vec2(horizontal, vertical); }
    void MoveContent(Vec2 distance) const;
    void ScrollTo(int axis, float position);
    void Coast(float seconds);

    Ref<Rect> content;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    /// Roughly the seconds in which it springs back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The part of its speed that is left after a second.
    float decelerationRate = 0.135f;
    /// Units to a notch of the wheel.
    float scrollSensitivity = 120;

    std::optional<Drag> drag;
    Vec2 velocity;
    Area lastContentArea;
    Area lastViewArea;
};

}
