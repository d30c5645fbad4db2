#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class Axis { Horizontal, Vertical };

/// The vector component that lies along the axis.
constexpr int IndexOf(Axis axis) {
    return static_cast<int>(axis);
}

/// Where a rectangle holds on to its parent: at a point, along an edge or a middle line, or all over.
// clang-format off
enum class Anchor {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
    StretchTop, StretchHorizontal, StretchBottom,
    StretchLeft, StretchVertical, StretchRight,
    Stretch,
};
// clang-format on

/// The point of a rectangle that an anchor names, in fractions from the bottom left; the middle where it stretches.
Vec2 PivotOf(Anchor anchor);

/// Room kept on four sides. Written as one number, `[horizontal, vertical]`, `[left, bottom, right, top]` or by name.
struct Insets {
    ENGINE_RECORD(Insets);

    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    Vec2 Min() const { return {left, bottom}; }
    Vec2 Max() const { return {right, top}; }
    Vec2 Total() const { return Min() + Max(); }
};

/// Gives its object a rectangle that is placed within the parent's. The object's position is the rectangle's pivot:
/// writing either moves the other at once, and the children follow within the call.
class Rect final : public Component {
    ENGINE_TYPE(Rect, Component);

public:
    /// The object's rectangle. One that has none gets one, which fills the parent's if there is any.
    static Ref<Rect> Of(const Ref<SceneObject>& object);

    /// The corners of the anchor box, as fractions of the parent's rectangle.
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMin(Vec2 min) { SetAnchors(min, anchorMax); }
    void SetAnchorMax(Vec2 max) { SetAnchors(anchorMin, max); }
    void SetAnchors(Vec2 min, Vec2 max);
    /// Sets the anchors and the pivot to match, and fills the anchor box along a stretched axis.
    void SetAnchor(Anchor anchor);

    /// The point that it turns and scales about, as fractions of its own size.
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 newPivot);

    /// From the point of the anchor box that corresponds to the pivot, to the pivot.
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);

    /// How much larger than the anchor box it is.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 delta);

    /// From each corner of the anchor box to its own same corner.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (1.f - pivot); }
    void SetOffsetMin(Vec2 min) { SetOffsets(min, OffsetMax()); }
    void SetOffsetMax(Vec2 max) { SetOffsets(OffsetMin(), max); }
    void SetOffsets(Vec2 min, Vec2 max);

    /// In its own units, whatever the anchors.
    Vec2 Size() const { return anchorMin == anchorMax ? sizeDelta : AnchorBox().Size() + sizeDelta; }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    void SetSize(Vec2 newSize) { SetSizeDelta(newSize - AnchorBox().Size()); }
    void SetSize(Axis axis, float length);
    /// Along one axis, anchors it to the parent's left or top edge, `inset` away from it and `length` long.
    void SetInsetAndSize(Axis axis, float inset, float length);

    /// In its own space, where the pivot is the origin.
    Area LocalArea() const;
    /// Bottom left, top left, top right, bottom right. Under an overlay canvas these are screen pixels.
    std::array<Vec3, 4> WorldCorners() const;
    Vec3 WorldCenter() const { return Owner()->TransformPoint(Vec3(LocalArea().Center(), 0)); }

    /// Where a ray meets its plane, in its own space.
    std::optional<Vec2> Intersect(const Ray& ray) const;
    /// The same for what lies under a screen point, on either kind of canvas.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    Vec2 LocalToScreen(Vec2 localPoint) const;

protected:
    void OnAssembled() override;
    void OnOwnerChanged(ObjectChange change) override;

private:
    struct Form;

    /// In the parent's space.
    Area AnchorBox() const;
    void Place();
    void FollowOwner();

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100};
    /// The position that it last gave its object; any other was written by someone else, and is adopted.
    Vec2 placedAt;

    /// The area that its children were last placed in.
    Area placedArea;
};

/// A component that works on its object's rectangle, and brings one if there is none.
class RectComponent : public Component {
    ENGINE_TYPE(RectComponent, Component);

public:
    const Ref<Rect>& GetRect() const;

protected:
    void OnAssembled() override { GetRect(); }

private:
    mutable Ref<Rect> ownRect;
};

}
