/*
 * Places the children of a layout group in a row, a column or a grid, and works out what length
 * the group asks for in turn. `Members` picks the children that take part, `Measure` adds up what
 * they need with padding and spacing, and `Arrange` writes insets and lengths to their rectangles,
 * one axis at a time. `Measure` and `Arrange` must count spacing and padding alike, or the content
 * would not fit the size that was asked for.
 */
#include "engine/ui/LayoutGroups.h"

namespace Engine {

namespace {

/// Whether a layout element or a fitter on the object has a say in that length.
bool AsksForLength(const SceneObject& object, Axis axis) {
    if (const auto fitter = object.GetComponent<ContentFitter>(); fitter && fitter->IsEnabled() && fitter->Fits(axis))
        return true;
    const auto element = object.GetComponent<LayoutElement>();
    const LayoutSizes set = element && element->IsEnabled() ? element->Sizes(axis) : LayoutSizes{};
    // A flexible share of zero asks for nothing, whereas a minimum or preferred length of zero is
    // a real request.
    return set.min >= 0 || set.preferred >= 0 || set.flexible > 0;
}

/// A member that asks for no length along the layout, such as an empty list that fits its content, gets no spacing
/// either: it is as if it were not there.
bool TakesRoom(const LayoutSizes& sizes) {
    return sizes.min > 0 || sizes.preferred > 0 || sizes.flexible > 0;
}

}

ENGINE_DESCRIBE(LayoutGroup) {
    ENGINE_FIELD(padding);
    ENGINE_FIELD(align);
    ENGINE_FIELD(reverse);
}

void LayoutGroup::SetPadding(const Insets& newPadding) {
    padding = newPadding;
    InvalidateLayout();
}

void LayoutGroup::OnAssembled() {
    Base::OnAssembled();
    WatchOwner({ObjectChange::Children});
}

std::span<Rect* const> LayoutGroup::Members() {
    // The span points into this vector, which the next call on the same group refills. Call
    // `Measure` before taking a span to loop over, as the `Arrange` methods do with whatever calls
    // this again.
    members.clear();
    for (const Ref<SceneObject>& child : Owner()->Children()) {
        if (!child->IsActiveSelf())
            continue;
        const auto element = child->GetComponent<LayoutElement>();
        Rect* rect = child->GetComponent<Rect>().Get();
        if (rect && !(element && element->IsEnabled() && element->IgnoresLayout()))
            members.push_back(rect);
    }
    if (reverse)
        std::ranges::reverse(members);
    return members;
}

float LayoutGroup::Room(Axis axis) const {
    return (GetRect()->Size() - padding.Total())[IndexOf(axis)];
}

float LayoutGroup::AlignedInset(Axis axis, float length) const {
    const float spare = Room(axis) - length;
    const Vec2 side = PivotOf(align);
    // Vertical insets count from the top, hence the flipped side. Centring 60 in a room of 100
    // adds 20 to the padding; centring 140 gives -20, so the content sticks out evenly at both
    // ends.
    return axis == Axis::Horizontal ? padding.left + spare * side.x : padding.top + spare * (1 - side.y);
}

ENGINE_DESCRIBE(LinearLayout) {
    ENGINE_FIELD(spacing);
    ENGINE_FIELD(childWidth);
    ENGINE_FIELD(childHeight);
}

LayoutSizes LinearLayout::MeasureMember(const Rect& member, Axis axis) const {
    const Sizing sizing = axis == Axis::Horizontal ? childWidth : childHeight;
    if (sizing == Sizing::Own && !AsksForLength(*member.Owner(), axis)) {
        // Nothing else decides this length, so the member keeps its present one, as minimum and
        // preferred at once.
        const float length = member.Size()[IndexOf(axis)];
        return {length, length, 0};
    }
    LayoutSizes sizes = Layout::Measure(*member.Owner(), axis);
    // Expanding also overrules a share that an element has set to zero.
    if (sizing == Sizing::Expand && sizes.flexible == 0)
        sizes.flexible = 1;
    return sizes;
}

LayoutSizes LinearLayout::Measure(Axis axis) {
    const bool along = axis == Direction();
    // Lengths add up along the layout, but across it the largest member decides.
    const auto combine = [along](float& total, float one) { total = along ? total + one : std::max(total, one); };

    LayoutSizes total{0, 0, 0};
    int spaced = 0;
    for (const Rect* member : Members()) {
        const LayoutSizes sizes = MeasureMember(*member, axis);
        combine(total.min, sizes.min);
        combine(total.preferred, sizes.preferred);
        combine(total.flexible, sizes.flexible);
        spaced += TakesRoom(sizes);
    }
    // Members of 50, 0 and 30 with a spacing of 10 and a padding of 5 on each side prefer 80 + 10
    // + 10 = 100, as the empty one gets no gap.
    const float gaps = Padding().Total()[IndexOf(axis)] + (along && spaced > 0 ? spacing * (spaced - 1) : 0);
    return {total.min + gaps, total.preferred + gaps, total.flexible};
}

void LinearLayout::Arrange(Axis axis) {
    if (axis != Direction()) {
        const float room = Room(axis);
        for (Rect* member : Members()) {
            const LayoutSizes sizes = MeasureMember(*member, axis);
            // In a room of 100, a member that prefers 140 gets 100, but one with a minimum of 120
            // gets 120 and overflows.
            const float length = std::max(sizes.min, sizes.flexible > 0 ? room : std::min(room, sizes.preferred));
            member->SetInsetAndSize(axis, AlignedInset(axis, length), length);
        }
        return;
    }

    // All get their minimum, then grow alike towards what they prefer, then the flexible ones share the rest.
    const LayoutSizes total = Measure(axis);
    const float available = GetRect()->Size()[IndexOf(axis)];
    // The totals hold padding and gaps, so they are compared with the full size. Between 100 and
    // 200, a size of 150 gives 0.5, and each member gets halfway from its minimum to its preferred
    // length.
    const float growth = Math::InverseLerp(total.min, total.preferred, available);
    // With 60 left over and shares of 1 and 2, each unit is worth 20 and the members gain 20 and
    // 40.
    const float share = total.flexible > 0 ? std::max(available - total.preferred, 0.f) / total.flexible : 0;
    const float used = Math::Lerp(total.min, total.preferred, growth) + share * total.flexible;

    // `AlignedInset` takes the padding into account itself, so it must not be in the length as
    // well.
    float inset = AlignedInset(axis, used - Padding().Total()[IndexOf(axis)]);
    for (Rect* member : Members()) {
        const LayoutSizes sizes = MeasureMember(*member, axis);
        const float length = Math::Lerp(sizes.min, sizes.preferred, growth) + share * sizes.flexible;
        member->SetInsetAndSize(axis, inset, length);
        // The same test as in `Measure`, so the gaps add up to what was counted there.
        inset += length + (TakesRoom(sizes) ? spacing : 0);
    }
}

ENGINE_DESCRIBE(HorizontalLayout) {}
ENGINE_DESCRIBE(VerticalLayout) {}

ENGINE_DESCRIBE(GridLayout) {
    ENGINE_FIELD(cellSize);
    ENGINE_FIELD(spacing);
    ENGINE_FIELD(columns);
    ENGINE_FIELD(rows);
}

Vec2Int GridLayout::Shape(int count) const {
    // Leaves early because the clamp below needs a count of at least 1.
    if (count == 0)
        return {0, 0};
    // Division rounded up: 7 cells over 3 lines give 1 + 6 / 3 = 3.
    const auto spread = [count](int lines) { return 1 + (count - 1) / lines; };
    // The thousandth keeps a row that fits exactly from losing its last cell to rounding.
    const int fitting = Math::FloorToInt((Room(Axis::Horizontal) + spacing.x + 0.001f) / (cellSize.x + spacing.x));
    // Fixed columns win over fixed rows, and the width decides only when neither is set. A number
    // of rows is an upper limit: 5 cells in 4 rows need 2 columns, which then fill only 3 rows.
    const int across = columns > 0 ? columns : rows > 0 ? spread(rows) : std::clamp(fitting, 1, count);
    return {across, spread(across)};
}

float GridLayout::LengthOf(int cells, Axis axis) const {
    const int i = IndexOf(axis);
    return cells > 0 ? cells * cellSize[i] + (cells - 1) * spacing[i] : 0;
}

LayoutSizes GridLayout::Measure(Axis axis) {
    const int i = IndexOf(axis);
    const int count = static_cast<int>(Members().size());
    const auto padded = [&](int cells) { return LengthOf(cells, axis) + Padding().Total()[i]; };
    // The number of columns would depend on the very width being asked for, so this asks for one
    // column at least and a single row at best.
    if (axis == Axis::Horizontal && columns <= 0 && rows <= 0)
        return {padded(std::min(count, 1)), padded(count), 0};
    const float length = padded(Shape(count)[i]);
    return {length, length, 0};
}

void GridLayout::Arrange(Axis axis) {
    const int i = IndexOf(axis);
    const auto all = Members();
    const Vec2Int shape = Shape(static_cast<int>(all.size()));
    const float start = AlignedInset(axis, LengthOf(shape[i], axis));
    for (int index = 0; Rect * member : all) {
        // Cells fill row by row from the top: in 3 columns, index 4 is column 1 of row 1. An empty
        // grid has a shape of zero, but then the loop never divides by it.
        const Vec2Int cell(index % shape.x, index / shape.x);
        member->SetInsetAndSize(axis, start + cell[i] * (cellSize[i] + spacing[i]), cellSize[i]);
        ++index;
    }
}

}
