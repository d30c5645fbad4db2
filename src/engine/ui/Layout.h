#pragma once

#include "engine/ui/Rect.h"

namespace Engine {

/// What something asks of a layout along one axis. A negative value leaves the matter to others.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    /// Its share of the room that is left once all have their preferred size.
    float flexible = -1;
};

/// A component that has a say in its object's size. Widths are settled before heights are asked for, so a height may
/// depend on the rectangle's width. Call `Layout::Invalidate` when the answer changes.
class LayoutSource {
public:
    virtual LayoutSizes Measure(Axis axis) = 0;

protected:
    ~LayoutSource() = default;
};

/// Keeps layouts up to date: before new objects are created, before the starts, and after the late calls of a frame.
class Layout {
public:
    /// Has the layout that the object takes part in, if any, rebuilt at the next of those moments.
    static void Invalidate(const SceneObject& object);
    /// Lays out the rectangle and everything below it now.
    static void Rebuild(const Ref<Rect>& rect);
    /// Rebuilds every invalid layout now.
    static void RebuildPending();

    /// What the object's sources ask for together, none of it negative: what a layout element sets, else the largest.
    static LayoutSizes Measure(const SceneObject& object, Axis axis);
};

/// A component that takes part in layout, and so invalidates it by coming and going.
class LayoutComponent : public RectComponent {
    ENGINE_TYPE(LayoutComponent, RectComponent);

protected:
    void OnAssembled() override;
    void OnEnabled() override { InvalidateLayout(); }
    void OnDisabled() override { InvalidateLayout(); }

    void InvalidateLayout() const { Layout::Invalidate(*Owner()); }

    template <class T>
    void SetAndInvalidate(T& field, const T& value) {
        if (std::exchange(field, value) != value)
            InvalidateLayout();
    }
};

/// Overrules what the other components of its object ask of a layout. Negative values overrule nothing.
class LayoutElement final : public LayoutComponent {
    ENGINE_TYPE(LayoutElement, LayoutComponent);

public:
    LayoutSizes Sizes(Axis axis) const;

    float MinWidth() const { return minWidth; }
    float MinHeight() const { return minHeight; }
    float PreferredWidth() const { return preferredWidth; }
    float PreferredHeight() const { return preferredHeight; }
    float FlexibleWidth() const { return flexibleWidth; }
    float FlexibleHeight() const { return flexibleHeight; }
    void SetMinWidth(float width) { SetAndInvalidate(minWidth, width); }
    void SetMinHeight(float height) { SetAndInvalidate(minHeight, height); }
    void SetPreferredWidth(float width) { SetAndInvalidate(preferredWidth, width); }
    void SetPreferredHeight(float height) { SetAndInvalidate(preferredHeight, height); }
    void SetFlexibleWidth(float share) { SetAndInvalidate(flexibleWidth, share); }
    void SetFlexibleHeight(float share) { SetAndInvalidate(flexibleHeight, share); }

    /// Whether the parent's layout group passes its object over.
    bool IgnoresLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { SetAndInvalidate(ignoreLayout, ignore); }

private:
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    bool ignoreLayout = false;
};

/// Sizes its rectangle to what the object's text, image or layout group asks for.
class ContentFitter final : public LayoutComponent {
    ENGINE_TYPE(ContentFitter, LayoutComponent);

public:
    enum class Fit { None, Min, Preferred };

    bool Fits(Axis axis) const { return FitAlong(axis) != Fit::None; }
    void Apply(Axis axis);

private:
    Fit FitAlong(Axis axis) const { return axis == Axis::Horizontal ? width : height; }

    Fit width = Fit::None;
    Fit height = Fit::None;
};

}
