/*
 * Collects the layouts that have become invalid and rebuilds them in one go. `Layout::Invalidate`
 * climbs to the topmost object whose layout can be affected and queues its rectangle;
 * `RebuildPending` then arranges each queued tree, first along the horizontal axis and then along
 * the vertical one. Measuring goes up from the children through the groups, while arranging goes
 * down from the parent. The queue and the flag that marks a running rebuild are shared by all
 * layouts.
 */
#include "engine/ui/Layout.h"

#include "engine/loop/FrameSteps.h"
#include "engine/loop/Global.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroups.h"

namespace Engine {

namespace {

struct LayoutState {
    LayoutState() {
        Scenes::OnTreeAssembled().Add([] { Layout::RebuildPending(); });
    }

    std::vector<Ref<Rect>> pending;
    bool rebuilding = false;
};

/// Layouts count by their own switch alone, so that what is inactive is in its place when it is first shown.
template <class T>
T* SwitchedOn(const SceneObject& object) {
    T* component = object.GetComponent<T>().Get();
    return component && component->IsEnabled() ? component : nullptr;
}

void ArrangeTree(const SceneObject& object, Axis axis) {
    // The fitter goes first because the group places its children within the size that the fitter
    // sets, and the children in turn arrange theirs within what the group gave them.
    if (ContentFitter* fitter = SwitchedOn<ContentFitter>(object))
        fitter->Apply(axis);
    if (LayoutGroup* group = SwitchedOn<LayoutGroup>(object))
        group->Arrange(axis);
    for (const Ref<SceneObject>& child : object.Children())
        ArrangeTree(*child, axis);
}

void ArrangeTree(const SceneObject& object) {
    // The whole tree is covered, so what the writes would invalidate needs no second turn.
    bool& rebuilding = Global<LayoutState>().rebuilding;
    // The earlier value is put back at the end, so a rebuild inside another does not clear the
    // outer one's flag.
    const bool wasRebuilding = std::exchange(rebuilding, true);
    Guarded(&object, [&] {
        ArrangeTree(object, Axis::Horizontal);
        ArrangeTree(object, Axis::Vertical);
    });
    rebuilding = wasRebuilding;
}

void SettleLayout() {
    // Comes first, so that whatever it invalidates is rebuilt in the same step.
    Canvas::FitOverlays();
    Layout::RebuildPending();
}

}

ENGINE_FRAME_STEP(Layout, SettleLayout);

void Layout::Invalidate(const SceneObject& object) {
    LayoutState& state = Global<LayoutState>();
    if (state.rebuilding || object.IsTemplate())
        return;
    const SceneObject* root = &object;
    // A group's size may depend on each member, so the climb goes on for as long as the parent is
    // a group. A text in a row in a column queues the column, and its rebuild covers the row too.
    while (root->Parent() && SwitchedOn<LayoutGroup>(*root->Parent()))
        root = root->Parent().Get();
    if (!SwitchedOn<LayoutGroup>(*root) && !SwitchedOn<ContentFitter>(*root))
        return;
    const Ref<Rect> rect = root->GetComponent<Rect>();
    // Several changes below the same root queue it once.
    if (rect && std::ranges::find(state.pending, rect) == state.pending.end())
        state.pending.push_back(rect);
}

void Layout::Rebuild(const Ref<Rect>& rect) {
    if (!rect)
        return;
    const Vec2 size = rect->Size();
    ArrangeTree(*rect->Owner());
    // A new size can move its neighbours, so the layout above it is left for the next rebuild.
    if (rect->Size() != size)
        Invalidate(*rect->Owner());
}

void Layout::RebuildPending() {
    LayoutState& state = Global<LayoutState>();
    if (state.rebuilding)
        return;
    for (const Ref<Rect>& rect : state.pending)
        if (rect)
            ArrangeTree(*rect->Owner());
    // Clearing after the loop loses nothing: `Invalidate` adds nothing while a tree is being
    // arranged, which also keeps the vector from growing under the loop.
    state.pending.clear();
}

LayoutSizes Layout::Measure(const SceneObject& object, Axis axis) {
    // Starting from zero drops the negative answers of sources that ask for nothing.
    LayoutSizes sizes{0, 0, 0};
    for (const Ref<Component>& component : object.Components()) {
        LayoutSource* source = Cast<LayoutSource>(component.Get());
        if (!source || !component->IsEnabled())
            continue;
        const LayoutSizes asked = source->Measure(axis);
        sizes = {std::max(sizes.min, asked.min), std::max(sizes.preferred, asked.preferred),
                 std::max(sizes.flexible, asked.flexible)};
    }
    if (const LayoutElement* element = SwitchedOn<LayoutElement>(object)) {
        const LayoutSizes set = element->Sizes(axis);
        for (const auto size : {&LayoutSizes::min, &LayoutSizes::preferred, &LayoutSizes::flexible})
            if (set.*size >= 0)
                sizes.*size = set.*size;
    }
    // An element that sets only a minimum of 100 on an image that prefers 80 yields 100 for both.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

ENGINE_DESCRIBE(LayoutComponent) {}

void LayoutComponent::OnAssembled() {
    Base::OnAssembled();
    InvalidateLayout();
}

ENGINE_DESCRIBE(LayoutElement) {
    ENGINE_FIELD(minWidth);
    ENGINE_FIELD(minHeight);
    ENGINE_FIELD(preferredWidth);
    ENGINE_FIELD(preferredHeight);
    ENGINE_FIELD(flexibleWidth);
    ENGINE_FIELD(flexibleHeight);
    ENGINE_FIELD(ignoreLayout);
}

LayoutSizes LayoutElement::Sizes(Axis axis) const {
    return axis == Axis::Horizontal ? LayoutSizes{minWidth, preferredWidth, flexibleWidth}
                                    : LayoutSizes{minHeight, preferredHeight, flexibleHeight};
}

ENGINE_DESCRIBE(ContentFitter) {
    ENGINE_FIELD(width);
    ENGINE_FIELD(height);
}

void ContentFitter::Apply(Axis axis) {
    if (!Fits(axis))
        return;
    const LayoutSizes sizes = Layout::Measure(*Owner(), axis);
    // Measures its own object, so a group beside it answers for the children.
    GetRect()->SetSize(axis, FitAlong(axis) == Fit::Min ? sizes.min : sizes.preferred);
}

}
