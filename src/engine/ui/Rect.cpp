/*
 * Places each rectangle within that of its direct parent and keeps it in step with its object's
 * local position. The setters change anchors, pivot, offset or size and end in Place, which writes
 * the object's position and, if the rectangle's own area changed, has the child rectangles follow
 * and invalidates the layout. A position written from elsewhere arrives through OnOwnerChanged,
 * and FollowOwner first turns it into an anchored position. The stored placedAt tells the two
 * directions apart. Content is read through Form, which writes fields and places nothing itself.
 */
#include "engine/ui/Rect.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace Engine {

namespace {

struct AnchorCorners {
    Vec2 min;
    Vec2 max;
};

// Fractions run from the bottom left, so y is 1 at the top. Equal corners make a point; along an
// axis where they differ, the rectangle stretches. Center is served by the default.
AnchorCorners CornersOf(Anchor anchor) {
    const auto point = [](float x, float y) { return AnchorCorners{{x, y}, {x, y}}; };
    switch (anchor) {
    case Anchor::TopLeft: return point(0, 1);
    case Anchor::Top: return point(0.5f, 1);
    case Anchor::TopRight: return point(1, 1);
    case Anchor::Left: return point(0, 0.5f);
    case Anchor::Right: return point(1, 0.5f);
    case Anchor::BottomLeft: return point(0, 0);
    case Anchor::Bottom: return point(0.5f, 0);
    case Anchor::BottomRight: return point(1, 0);
    case Anchor::StretchTop: return {{0, 1}, {1, 1}};
    case Anchor::StretchHorizontal: return {{0, 0.5f}, {1, 0.5f}};
    case Anchor::StretchBottom: return {{0, 0}, {1, 0}};
    case Anchor::StretchLeft: return {{0, 0}, {0, 1}};
    case Anchor::StretchVertical: return {{0.5f, 0}, {0.5f, 1}};
    case Anchor::StretchRight: return {{1, 0}, {1, 1}};
    case Anchor::Stretch: return {{0, 0}, {1, 1}};
    default: return point(0.5f, 0.5f);
    }
}

}

// The midpoint of the two corners: StretchTop spans (0, 1) to (1, 1), which gives (0.5, 1).
Vec2 PivotOf(Anchor anchor) {
    const auto [min, max] = CornersOf(anchor);
    return (min + max) * 0.5f;
}

ENGINE_DESCRIBE(Insets) {
    ENGINE_FIELD(left);
    ENGINE_FIELD(bottom);
    ENGINE_FIELD(right);
    ENGINE_FIELD(top);
    type.ShortForm([](Insets& self, const ContentNode& node, ContentReader& reader) {
        if (node.IsMapping())
            return false;
        Vec4 sides;
        // Two numbers serve the low and the high sides alike: [10, 4] gives left 10, bottom 4,
        // right 10 and top 4.
        if (node.Entries().size() == 2) {
            Vec2 pair;
            reader.Read(pair, node);
            sides = {pair, pair};
        } else {
            reader.Read(sides, node);
        }
        self = {sides.x, sides.y, sides.z, sides.w};
        return true;
    });
}

/// A rectangle as content writes it. Its keys overlap, so they are applied in this order, whatever that of the file.
struct Rect::Form {
    ENGINE_RECORD_TEMPLATE(Form) {
        ENGINE_FIELD(anchor);
        ENGINE_FIELD(anchorMin);
        ENGINE_FIELD(anchorMax);
        ENGINE_FIELD(pivot);
        ENGINE_FIELD(margin);
        ENGINE_FIELD(size);
        ENGINE_FIELD(width);
        ENGINE_FIELD(height);
        ENGINE_FIELD(position);
        ENGINE_FIELD(x);
        ENGINE_FIELD(y);
        type.ShortForm("anchor");
    }

    std::optional<Anchor> anchor;
    std::optional<Vec2> anchorMin, anchorMax, pivot;
    std::optional<Insets> margin;
    std::optional<Vec2> size;
    std::optional<float> width, height;
    std::optional<Vec2> position;
    std::optional<float> x, y;

    // Keys that are absent leave the rectangle's values as they were. The margin is worked out
    // from the final anchors and pivot, so those go first; size and position go last, so that they
    // win over what the margin set.
    void ApplyTo(Rect& rect) const {
        if (anchor) {
            const AnchorCorners corners = CornersOf(*anchor);
            rect.anchorMin = corners.min;
            rect.anchorMax = corners.max;
            rect.pivot = PivotOf(*anchor);
        }
        rect.anchorMin = anchorMin.value_or(rect.anchorMin);
        rect.anchorMax = anchorMax.value_or(rect.anchorMax);
        rect.pivot = pivot.value_or(rect.pivot);
        ApplyMargin(rect, 0);
        ApplyMargin(rect, 1);

        // The single keys win over the pair: a size of [200, 50] with a width of 80 ends as (80,
        // 50).
        const auto overwrite = [](Vec2& value, const auto& both, const auto& first, const auto& second) {
            value = both.value_or(value);
            value = {first.value_or(value.x), second.value_or(value.y)};
        };
        overwrite(rect.sizeDelta, size, width, height);
        overwrite(rect.anchoredPosition, position, x, y);
    }

    // On a stretched axis, margins of 10 before and 30 after with a pivot of 0.5 give a size delta
    // of -40 and a position of -10. In a box from 0 to 200 that is a length of 160 from 10 to 170.
    // On an unstretched axis the size stays, and the anchor decides which margin counts: 0 takes
    // the one before, 1 the one after.
    void ApplyMargin(Rect& rect, int axis) const {
        const float before = margin ? margin->Min()[axis] : 0;
        const float after = margin ? margin->Max()[axis] : 0;
        const bool stretched = rect.anchorMin[axis] != rect.anchorMax[axis];
        // Without a margin, an axis that this form has just stretched still goes on, with zeros,
        // so that it fills its anchor box instead of keeping the old size delta as an excess.
        if (!margin && !(stretched && (anchor || anchorMin || anchorMax)))
            return;
        if (stretched)
            rect.sizeDelta[axis] = -before - after;
        rect.anchoredPosition[axis] =
            Math::LerpUnclamped(before, -after, stretched ? rect.pivot[axis] : rect.anchorMin[axis]);
    }
};

ENGINE_DESCRIBE(Rect) {
    ENGINE_FIELD(anchorMin);
    ENGINE_FIELD(anchorMax);
    ENGINE_FIELD(pivot);
    ENGINE_FIELD(anchoredPosition);
    ENGINE_FIELD(sizeDelta);
    ENGINE_FIELD(placedAt);
    // Unlike that of Insets, this one takes mappings as well, so their keys also go through Form
    // and its order.
    type.ShortForm([](Rect& self, const ContentNode& node, ContentReader& reader) {
        Form form;
        reader.Read(form, node);
        form.ApplyTo(self);
        return true;
    });
}

Ref<Rect> Rect::Of(const Ref<SceneObject>& object) {
    if (Ref<Rect> existing = object->GetComponent<Rect>())
        return existing;
    // Looked up before the component is added, while the object has no rectangle of its own that
    // could be found.
    const bool withinUi = object->GetComponentInParents<Rect>() != nullptr;
    return object->AddComponent<Rect>([withinUi](Rect& rect) {
        if (withinUi)
            Form{.anchor = Anchor::Stretch}.ApplyTo(rect);
    });
}

void Rect::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Place();
}

// A point anchor leaves the size delta and the anchored position alone; a stretched axis has both
// set to zero.
void Rect::SetAnchor(Anchor anchor) {
    Form{.anchor = anchor}.ApplyTo(*this);
    Place();
}

// The anchored position is kept, so the rectangle shifts about its pivot. At a point anchor, a
// width of 100 moves right by 50 when the pivot goes from 0.5 to 0.
void Rect::SetPivot(Vec2 newPivot) {
    pivot = newPivot;
    Place();
}

void Rect::SetAnchoredPosition(Vec2 position) {
    anchoredPosition = position;
    Place();
}

void Rect::SetSizeDelta(Vec2 delta) {
    sizeDelta = delta;
    Place();
}

// The inverse of OffsetMin and OffsetMax: offsets of 10 and -30 with a pivot of 0.5 give a size
// delta of -40 and a position of 10 - 20 = -10.
void Rect::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    anchoredPosition = min + sizeDelta * pivot;
    Place();
}

// The anchors stay, so the delta makes up the difference: a length of 120 in an anchor box of 300
// is stored as -180.
void Rect::SetSize(Axis axis, float length) {
    sizeDelta[IndexOf(axis)] = length - AnchorBox().Size()[IndexOf(axis)];
    Place();
}

void Rect::SetInsetAndSize(Axis axis, float inset, float length) {
    const int i = IndexOf(axis);
    const bool fromTop = axis == Axis::Vertical;
    anchorMin[i] = anchorMax[i] = fromTop;
    sizeDelta[i] = length;
    // Since y points up, an inset from the top counts downwards. Inset 10, length 40 and pivot 0.5
    // give -50 + 20 = -30, so the rectangle spans -50 to -10 from the parent's top.
    anchoredPosition[i] = (fromTop ? -inset - length : inset) + length * pivot[i];
    Place();
}

Area Rect::LocalArea() const {
    const Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> Rect::WorldCorners() const {
    const Area area = LocalArea();
    const Vec2 min = area.Min(), max = area.Max();
    const auto corner = [this](float x, float y) { return Owner()->TransformPoint({x, y, 0}); };
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

// Gives nothing if the ray misses the plane, or if a zero x or y scale would leave the matrix
// below without an inverse.
std::optional<Vec2> Rect::Intersect(const Ray& ray) const {
    const SceneObject& object = *Owner();
    const Vec2 scale = object.WorldScale();
    const auto distance = Plane(object.Forward(), object.Position()).Raycast(ray);
    if (!distance || scale.x == 0 || scale.y == 0)
        return std::nullopt;
    // Solved within the plane, so that a flattened z scale does no harm.
    const Mat4& matrix = object.WorldMatrix();
    const glm::mat3 axes(Vec3(matrix[0]), Vec3(matrix[1]), object.Forward());
    return Vec2(glm::inverse(axes) * (ray.PointAt(*distance) - object.Position()));
}

std::optional<Vec2> Rect::ScreenToLocal(Vec2 screenPoint) const {
    const Ref<Canvas> canvas = Canvas::RootOf(*Owner());
    const auto ray = canvas ? canvas->RayThrough(screenPoint) : std::nullopt;
    return ray ? Intersect(*ray) : std::nullopt;
}

// With no canvas above, the world position's x and y are the answer.
Vec2 Rect::LocalToScreen(Vec2 localPoint) const {
    const Ref<Canvas> canvas = Canvas::RootOf(*Owner());
    const Vec3 point = Owner()->TransformPoint(Vec3(localPoint, 0));
    return canvas ? canvas->WorldToScreen(point) : Vec2(point);
}

void Rect::OnAssembled() {
    // A bare object that only groups others must not cut them off from the rectangle above.
    if (const Ref<SceneObject>& parent = Owner()->Parent(); parent && parent->GetComponentInParents<Rect>())
        Of(parent);
    WatchOwner({ObjectChange::LocalPlacement, ObjectChange::Ancestry});
    FollowOwner();
    Layout::Invalidate(*Owner());
}

// Place's own write also counts as a change of placement, but it matches placedAt and is ignored.
// A change of ancestry is always followed, since the anchor box may be another one.
void Rect::OnOwnerChanged(ObjectChange change) {
    if (change == ObjectChange::Ancestry || Vec2(Owner()->LocalPosition()) != placedAt)
        FollowOwner();
}

// Only the direct parent counts. Without a rectangle there, the box is empty and at the origin, so
// the anchored position equals the local position.
Area Rect::AnchorBox() const {
    const Ref<SceneObject>& parent = Owner()->Parent();
    const Ref<Rect> parentRect = parent ? parent->GetComponent<Rect>() : nullptr;
    if (!parentRect)
        return {};
    const Area area = parentRect->LocalArea();
    const Vec2 min = area.Min() + area.Size() * anchorMin;
    const Vec2 size = area.Size() * (anchorMax - anchorMin);
    return {min.x, min.y, size.x, size.y};
}

// Solves Place's equation for the anchored position if someone else moved the object. Otherwise
// the anchored position stands, and the object moves with its anchor box.
void Rect::FollowOwner() {
    if (const Vec2 position = Owner()->LocalPosition(); position != placedAt) {
        const Area box = AnchorBox();
        anchoredPosition = position - (box.Min() + box.Size() * pivot);
    }
    Place();
}

void Rect::Place() {
    SceneObject& object = *Owner();
    const Area box = AnchorBox();
    const Vec2 position = box.Min() + box.Size() * pivot + anchoredPosition;
    // Not-a-number never equals the position that it was written to, so following it would not end.
    if (glm::any(glm::isnan(position)))
        return;
    // Recorded before the object is written, so that a notification from that write finds its own
    // position here and is not taken for a foreign one.
    placedAt = position;
    if (Vec2(object.LocalPosition()) != position)
        object.SetLocalPosition({position, object.LocalPosition().z});

    const Area area = LocalArea();
    // Child boxes depend only on this local area, so a mere move stops here. The new area is
    // stored before the children are visited, and each child's own Place carries the change
    // further down only if its area changes too.
    if (std::exchange(placedArea, area) == area)
        return;
    for (const Ref<SceneObject>& child : object.Children())
        if (const Ref<Rect> childRect = child->GetComponent<Rect>())
            childRect->FollowOwner();
    Layout::Invalidate(object);
}

ENGINE_DESCRIBE(RectComponent) {}

// Found or created on first use and then kept, so it can be called before OnAssembled has run.
const Ref<Rect>& RectComponent::GetRect() const {
    if (!ownRect)
        ownRect = Rect::Of(Owner());
    return ownRect;
}

}
