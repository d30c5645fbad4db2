/*
 * Lifts chosen UI objects above a dark background by changing their canvas sorting order, and
 * places a pointer beside a target. Initialize clones the authored canvas and fills the shared
 * State; the other calls test that State and return early when the part they need is absent.
 * Highlight records how each object was changed, so that RemoveHighlight can undo exactly that.
 * The background follows the number of records: it shows with the first and hides with the last.
 */
#include "presentation/services/UIHighlighter.h"

#include "core/logging/PavroDebugger.h"
#include "core/settings/PavroSettings.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"

namespace PavroKit {

using Engine::Canvas;
using MotionFactory::VisibilityMotionController;

namespace {

// What RemoveHighlight needs to undo a highlight. The raycaster is set only when
// componentsAreAdded is true, and the original order only when it is false.
struct HighlightedObjectData {
    Ref<Canvas> canvas;
    Ref<Engine::Raycaster> graphicRaycaster;
    bool componentsAreAdded = false;
    int originalSortingOrder = 0;
};

struct State {
    /// None when the highlighter did not start.
    std::optional<int> highlightSortingOrder;
    Ref<VisibilityMotionController> bgMotionController;
    Ref<Engine::Rect> pointerRT;
    Ref<VisibilityMotionController> pointerMotionController;
    Vec2 pointerSize;
    std::unordered_map<Ref<SceneObject>, HighlightedObjectData> highlightedObjectsData;
};

Ref<Canvas> SortAt(SceneObject& object, int order) {
    const auto canvas = object.GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    return canvas;
}

/// The signs of the first corner that the pointer fits at, or zero when it fits at none.
Vec2 CornerWithRoom(const Engine::Rect& target, Vec2 pointerSize) {
    // Position and screen size are divided by the world scale to bring them into the units of
    // Size(). With scale 1, a 1080 x 1920 screen and a 100 x 100 target centred at (1000, 960),
    // the room is 950 to the left, 30 to the right and 910 both below and above.
    const float scale = target.Owner()->WorldScale().x;
    const Vec2 center = Vec2(target.Owner()->Position()) / scale;
    const Vec2 roomBefore = center - target.Size() / 2.f;
    const Vec2 roomAfter = Engine::Screen::Size() / scale - (center + target.Size() / 2.f);

    // The order is the preference: right below, left below, left above, right above. In the
    // example above, a pointer of 150 x 200 does not fit in the 30 to the right, so the second
    // corner, (-1, -1), is taken.
    for (const Vec2& corner : {Vec2(1, -1), Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
        const auto fits = [&](int axis) {
            return pointerSize[axis] < (corner[axis] > 0 ? roomAfter : roomBefore)[axis];
        };
        if (fits(0) && fits(1))
            return corner;
    }
    return Vec2(0);
}

}

void UIHighlighter::Initialize() {
    const auto settings = PavroSettings::GetSettings<UIHighlighterSettings>();
    if (!settings || !settings->enabled)
        return;
    if (!settings->highlightBG)
        return PavroDebugger::Log("UIHighlighter", "No highlighter canvas is assigned.", LogType::Error,
                                  settings.Get());

    auto& state = Engine::Global<State>();
    // Set only after both checks have passed, as Highlight takes a value here to mean that the
    // highlighter runs.
    state.highlightSortingOrder = settings->sortingOrder;
    const auto canvas = Engine::Clone(settings->highlightBG);
    canvas->KeepAcrossScenes();

    if (const auto background = canvas->FindChild("HighlighterBG")) {
        state.bgMotionController = background->GetComponent<VisibilityMotionController>();
        // With the default order of 30000 the background gets 29999 and the pointer 30001, with
        // highlighted objects in between.
        SortAt(*background, settings->sortingOrder - 1);
    } else {
        PavroDebugger::Log("UIHighlighter",
                           "The assigned highlighter canvas has no child called \"HighlighterBG\". Add one, with a "
                           "VisibilityMotionController, a canvas and a UI raycaster.",
                           LogType::Error, settings.Get());
    }

    if (const auto pointer = canvas->FindChild("Pointer")) {
        state.pointerRT = Engine::Rect::Of(pointer);
        state.pointerSize = state.pointerRT->Size();
        if (const auto hand = pointer->Child(0))
            state.pointerMotionController = hand->GetComponent<VisibilityMotionController>();
        SortAt(*pointer, settings->sortingOrder + 1);
    }
}

void UIHighlighter::Highlight(const Ref<SceneObject>& target) {
    auto& state = Engine::Global<State>();
    // A target that is already highlighted must not be recorded again: its raised order would be
    // saved as the original one, and RemoveHighlight could no longer restore the real one.
    if (!state.highlightSortingOrder || !target || state.highlightedObjectsData.contains(target))
        return;

    // An object with its own canvas keeps it and only has its order swapped; otherwise a canvas
    // and a raycaster are added for the time of the highlight.
    HighlightedObjectData data{.canvas = target->GetComponent<Canvas>()};
    if (data.canvas) {
        data.originalSortingOrder = data.canvas->SortingOrder();
        data.canvas->SetSortingOrder(*state.highlightSortingOrder);
    } else {
        data.canvas = SortAt(*target, *state.highlightSortingOrder);
        data.graphicRaycaster = target->AddComponent<Engine::Raycaster>();
        data.componentsAreAdded = true;
    }

    state.highlightedObjectsData.emplace(target, data);
    if (state.highlightedObjectsData.size() == 1 && state.bgMotionController)
        state.bgMotionController->Show(false);
}

void UIHighlighter::RemoveHighlight(const Ref<SceneObject>& target) {
    auto& state = Engine::Global<State>();
    const auto entry = state.highlightedObjectsData.extract(target);
    if (!entry)
        return;

    const HighlightedObjectData& data = entry.mapped();
    if (data.componentsAreAdded) {
        // Removed in the reverse of the order in which Highlight added them.
        Engine::Destroy(data.graphicRaycaster);
        Engine::Destroy(data.canvas);
    } else if (data.canvas) {
        data.canvas->SetSortingOrder(data.originalSortingOrder);
    }

    if (state.highlightedObjectsData.empty() && state.bgMotionController)
        state.bgMotionController->Hide(false);
}

void UIHighlighter::RemoveAllHighlightedObjects() {
    const auto& highlighted = Engine::Global<State>().highlightedObjectsData;
    // The key is copied because RemoveHighlight takes out the map entry that holds it while still
    // using its argument. Each pass removes one entry, so the loop ends.
    while (!highlighted.empty())
        RemoveHighlight(Ref(highlighted.begin()->first));
}

void UIHighlighter::PointAt(const Ref<Engine::Rect>& target) {
    const auto& state = Engine::Global<State>();
    if (!state.pointerMotionController || !target)
        return;

    const Vec2 corner = CornerWithRoom(*target, state.pointerSize);
    // Lands halfway from the centre to the side and right on the upper or lower edge. A 200 x 80
    // target at scale 2 with corner (1, -1) gives (100, -80), where the half extents are 200 and
    // 80. A zero corner leaves the pointer on the centre, unmirrored.
    const Vec2 offset = corner * target->Size() * Vec2(0.25f, 0.5f) * target->Owner()->WorldScale().x;
    state.pointerRT->Owner()->SetPosition(target->Owner()->Position() + Vec3(offset, 0));
    // It is drawn to point up and to the left, and mirrored for the other corners.
    state.pointerRT->Owner()->SetLocalScale(Vec3(corner.x < 0 ? -1 : 1, corner.y > 0 ? -1 : 1, 1));

    if (!state.pointerMotionController->IsVisible())
        state.pointerMotionController->Show(false);
}

void UIHighlighter::RemovePointer() {
    const auto& pointer = Engine::Global<State>().pointerMotionController;
    if (pointer && pointer->IsVisible())
        pointer->Hide(false);
}

ENGINE_DESCRIBE(UIHighlighterSettings) {
    ENGINE_FIELD(enabled);
    ENGINE_FIELD(sortingOrder);
    ENGINE_FIELD(highlightBG);
}

}
