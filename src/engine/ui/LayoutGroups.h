#pragma once

#include "engine/ui/Layout.h"

namespace Engine {

/// Places the active children of its object.
class LayoutGroup : public LayoutComponent, public LayoutSource {
    ENGINE_TYPE(LayoutGroup, LayoutComponent);

public:
    const Insets& Padding() const { return padding; }
    void SetPadding(const Insets& newPadding);

    virtual void Arrange(Axis axis) = 0;

protected:
    void OnAssembled() override;
    void OnOwnerChanged(ObjectChange) override { InvalidateLayout(); }

    /// The children that it places, in order. Good until the next call.
    std::span<Rect* const> Members();
    /// Its length along the axis, less the padding.
    float Room(Axis axis) const;
    /// How far from its left or top edge something of that length begins, by the padding and the alignment.
    float AlignedInset(Axis axis, float length) const;

private:
    Insets padding;
    Anchor align = Anchor::Center;
    bool reverse = false;

    std::vector<Rect*> members;
};

/// A row or a column.
class LinearLayout : public LayoutGroup {
    ENGINE_TYPE(LinearLayout, LayoutGroup);

public:
    /// How long the children are along one axis.
    enum class Sizing {
        /// As long as their rectangles are, unless a layout element says otherwise.
        Own,
        /// As their text, image, layout group or layout element asks.
        Preferred,
        /// The same, and those that are not flexible already share what is left.
        Expand,
    };

    virtual Axis Direction() const = 0;
    bool IsHorizontal() const { return Direction() == Axis::Horizontal; }

    float Spacing() const { return spacing; }
    void SetSpacing(float gap) { SetAndInvalidate(spacing, gap); }

    LayoutSizes Measure(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    LayoutSizes MeasureMember(const Rect& member, Axis axis) const;

    float spacing = 0;
    Sizing childWidth = Sizing::Own;
    Sizing childHeight = Sizing::Own;
};

/// A row, from left to right.
class HorizontalLayout final : public LinearLayout {
    ENGINE_TYPE(HorizontalLayout, LinearLayout);

public:
    Axis Direction() const override { return Axis::Horizontal; }
};

/// A column, from top to bottom.
class VerticalLayout final : public LinearLayout {
    ENGINE_TYPE(VerticalLayout, LinearLayout);

public:
    Axis Direction() const override { return Axis::Vertical; }
};

/// Cells of one size, row by row from the top left.
class GridLayout final : public LayoutGroup {
    ENGINE_TYPE(GridLayout, LayoutGroup);

public:
    Vec2 CellSize() const { return cellSize; }
    void SetCellSize(Vec2 size) { SetAndInvalidate(cellSize, size); }
    Vec2 Spacing() const { return spacing; }

    LayoutSizes Measure(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    /// Columns and rows.
    Vec2Int Shape(int count) const;
    float LengthOf(int cells, Axis axis) const;

    Vec2 cellSize{100};
    Vec2 spacing;
    // With neither set, as many columns as fit.
    int columns = 0;
    int rows = 0;
};

}
