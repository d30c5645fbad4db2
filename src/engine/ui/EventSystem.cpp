/*
 * Turns the frame's touches, mouse, wheel and keys into calls to the handlers on scene objects.
 * Canvases are fitted and layouts rebuilt first, because each pointer then asks the canvases what
 * lies under it. A pointer remembers what it hovers over, pressed, may click and may drag, so that
 * later steps of a gesture reach the objects it began on. The pointers and the selected object
 * share one global state.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/loop/FrameSteps.h"
#include "engine/loop/Global.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {

template <class Handler>
Handler* AsEnabled(const Ref<Component>& component) {
    return component && component->IsActiveAndEnabled() ? Cast<Handler>(component.Get()) : nullptr;
}

/// The object itself or its nearest ancestor with one of these handlers, or none.
template <class... Handlers>
Ref<SceneObject> NearestWith(const Ref<SceneObject>& object) {
    if (!object)
        return nullptr;
    // Disabled handlers do not count, so an event meant for a disabled control goes to the nearest
    // ancestor that has an enabled one.
    const auto handles = [](const Ref<Component>& component) { return (AsEnabled<Handlers>(component) || ...); };
    return std::ranges::any_of(object->Components(), handles) ? object : NearestWith<Handlers...>(object->Parent());
}

// Reaches every enabled component with the handler, and does nothing without an object. The object
// is taken by value because a handler may change the reference it came from, as one that calls
// `Select` does to `selected`.
template <class Handler, class... Parameters, class... Args>
void Send(Ref<SceneObject> object, void (Handler::*method)(Parameters...), const Args&... args) {
    // By index, because a handler may add components.
    for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
        const Ref<Component> component = object->Components()[i];
        if (Handler* handler = AsEnabled<Handler>(component))
            Guarded(component.Get(), [&] { (handler->*method)(args...); });
    }
}

Ref<SceneObject> ObjectAt(Vec2 screenPoint) {
    const Ref<Graphic> graphic = Canvas::GraphicAt(screenPoint);
    return graphic ? graphic->Owner() : nullptr;
}

/// Follows the mouse or one finger, and sends its events.
class Pointer {
public:
    Pointer(int id, Vec2 position) : event{.pointerId = id, .position = position} {}

    int Id() const { return event.pointerId; }
    const Ref<SceneObject>& Hit() const { return event.hit; }

    void Update(Vec2 position, bool isHeld) {
        // The exchange stores the new position and yields the old: a move from (10, 10) to (14,
        // 10) gives a delta of (4, 0).
        event.delta = position - std::exchange(event.position, position);
        event.hit = ObjectAt(position);
        Hover(NearestWith<HoverHandler>(event.hit));

        // Drag and release look at the previous state, so the frame of the press never drags,
        // while the last movement before a release is still sent as a drag.
        const bool wasHeld = std::exchange(held, isHeld);
        if (isHeld && !wasHeld)
            Press();
        if (wasHeld && event.delta != Vec2())
            Drag();
        if (wasHeld && !isHeld)
            Release();
    }

    void EndHover() { Hover(nullptr); }

    /// Lets go of everything without a click.
    void Leave() {
        // Must be cleared before `Release`, which then finds no click target under the pointer and
        // sends no click. The pressed object still gets its up event, and a running drag its end.
        event.hit = nullptr;
        held = false;
        Release();
        EndHover();
    }

private:
    void Hover(const Ref<SceneObject>& object) {
        if (object == hovered)
            return;
        // `hovered` already names the new object when the old one hears of the exit.
        Send(std::exchange(hovered, object), &HoverHandler::OnPointerExit, event);
        Send(hovered, &HoverHandler::OnPointerEnter, event);
    }

    void Press() {
        event.pressPosition = event.position;
        // The three targets can differ: on a button inside a scrolling list, the button is pressed
        // and clicked while the list is dragged.
        pressed = NearestWith<PointerDownHandler, PointerUpHandler, PointerClickHandler>(event.hit);
        clicked = NearestWith<PointerClickHandler>(event.hit);
        dragged = NearestWith<DragHandler>(event.hit);
        // A press where nothing can be selected clears the selection.
        EventSystem::Select(NearestWith<SelectionHandler>(event.hit));
        Send(pressed, &PointerDownHandler::OnPointerDown, event);
        Send(dragged, &DragHandler::OnDragPossible, event);
    }

    // Needs `dragged` to be set; `Drag` tests that first. One handler that does without the
    // threshold is enough to begin at once.
    bool ShouldBeginDrag() const {
        const auto beginsAtOnce = [](const Ref<Component>& component) {
            const DragHandler* handler = AsEnabled<DragHandler>(component);
            return handler && !handler->UsesDragThreshold();
        };
        return Math::Distance(event.position, event.pressPosition) >= EventSystem::DragThreshold ||
               std::ranges::any_of(dragged->Components(), beginsAtOnce);
    }

    void Drag() {
        if (!dragging && dragged && ShouldBeginDrag()) {
            dragging = true;
            // When an ancestor takes over the drag, the pressed object gets its up event now.
            // Clearing `pressed` keeps `Release` from sending a second one.
            if (pressed != dragged)
                Send(std::exchange(pressed, nullptr), &PointerUpHandler::OnPointerUp, event);
            // The drag takes the click away from any other object; one that handles both can still
            // be clicked on release.
            if (clicked != dragged)
                clicked = nullptr;
            Send(dragged, &DragHandler::OnBeginDrag, event);
        }
        if (dragging)
            Send(dragged, &DragHandler::OnDrag, event);
    }

    void Release() {
        // Decided before the up handlers run, since they may enable or disable components and so
        // change the answer. With no target on either side this is true, but the click then goes
        // nowhere.
        const bool isClick = clicked == NearestWith<PointerClickHandler>(event.hit);
        Send(pressed, &PointerUpHandler::OnPointerUp, event);
        if (isClick)
            Send(clicked, &PointerClickHandler::OnPointerClick, event);
        if (std::exchange(dragging, false))
            Send(dragged, &DragHandler::OnEndDrag, event);
        pressed = clicked = dragged = nullptr;
    }

    PointerEvent event;
    bool held = false;
    bool dragging = false;
    Ref<SceneObject> hovered;
    Ref<SceneObject> pressed;
    Ref<SceneObject> clicked;
    Ref<SceneObject> dragged;
};

struct EventState {
    Pointer mouse{PointerEvent::Mouse, {}};
    std::vector<Pointer> fingers;
    Ref<SceneObject> selected;
};

void UpdateFingers(std::vector<Pointer>& fingers) {
    // A lifted finger stays for the rest of its frame, so that it can be asked about.
    std::erase_if(fingers, [](const Pointer& finger) {
        // A touch that begins under a known number is a new one, so the old pointer goes and a
        // fresh one takes its place.
        const auto touch = std::ranges::find(Input::Touches(), finger.Id(), &Touch::fingerId);
        return touch == Input::Touches().end() || touch->phase == Touch::Phase::Began;
    });
    for (const Touch& touch : Input::Touches()) {
        const auto known = std::ranges::find(fingers, touch.fingerId, &Pointer::Id);
        // A new finger starts at its own position, so its first delta is zero.
        Pointer& finger = known != fingers.end() ? *known : fingers.emplace_back(touch.fingerId, touch.position);
        finger.Update(touch.position, touch.phase != Touch::Phase::Ended);
        // A lifted finger no longer hovers, so the exit follows its up and click events.
        if (touch.phase == Touch::Phase::Ended)
            finger.EndHover();
    }
}

/// A control stays selected when its screen slides away or is covered, and must not be pressed then.
bool IsReachable(const SceneObject& object) {
    // Tests only the middle of the rectangle. A hit on a child, such as a button's label, counts;
    // an object without a rectangle is never reachable.
    const Ref<Rect> rect = object.GetComponent<Rect>();
    const Ref<SceneObject> hit = rect ? ObjectAt(rect->LocalToScreen(rect->LocalArea().Center())) : nullptr;
    return hit && hit->IsWithin(object);
}

/// The way back that the pointer could reach on the frontmost canvas, or none.
Ref<SceneObject> WayBack() {
    Ref<SceneObject> front;
    int frontOrder = 0;
    for (const Ref<BackKey>& key : Scenes::FindAll<BackKey>()) {
        const Ref<Canvas> canvas = Canvas::RootOf(*key->Owner());
        // Compares the orders of the topmost canvases. On a tie, the key found first stays.
        if (!key->IsActiveAndEnabled() || !canvas || !IsReachable(*key->Owner()) ||
            (front && canvas->SortingOrder() <= frontOrder))
            continue;
        front = key->Owner();
        frontOrder = canvas->SortingOrder();
    }
    return front;
}

void DispatchUiInput() {
    Canvas::FitOverlays();
    Layout::RebuildPending();

    EventState& state = Global<EventState>();
    UpdateFingers(state.fingers);
    // The first finger moves the primary pointer too, and must not press twice.
    if (state.fingers.empty())
        state.mouse.Update(Input::PointerPosition(), Input::IsPointerHeld());
    else
        state.mouse.Leave();

    // While a finger is tracked, the mouse has let go of its hit, and scrolling reaches nothing.
    if (Input::ScrollDelta() != Vec2())
        Send(NearestWith<ScrollHandler>(state.mouse.Hit()), &ScrollHandler::OnScroll, Input::ScrollDelta());
    if (Input::WasKeyPressed(Key::Enter) && state.selected && IsReachable(*state.selected))
        Send(state.selected, &SubmitHandler::OnSubmit);
    if (Input::WasKeyPressed(Key::Escape))
        Send(WayBack(), &SubmitHandler::OnSubmit);

    // What the handlers have shown starts next, and may capture its place.
    Layout::RebuildPending();
}

}

ENGINE_FRAME_STEP(Pointer, DispatchUiInput);

ENGINE_DESCRIBE(BackKey) {}

// A finger lifted in this frame can still answer; an unknown number gives false.
bool EventSystem::IsPointerOverUi(int pointerId) {
    const EventState& state = Global<EventState>();
    if (pointerId == PointerEvent::Mouse)
        return state.mouse.Hit() != nullptr;
    const auto finger = std::ranges::find(state.fingers, pointerId, &Pointer::Id);
    return finger != state.fingers.end() && finger->Hit();
}

Ref<SceneObject> EventSystem::Selected() {
    return Global<EventState>().selected;
}

void EventSystem::Select(const Ref<SceneObject>& object) {
    Ref<SceneObject>& selected = Global<EventState>().selected;
    if (selected == object)
        return;
    // The new selection is stored before either call, so a handler that asks for `Selected` sees
    // it. The old object hears first.
    Send(std::exchange(selected, object), &SelectionHandler::OnSelectionChanged, false);
    Send(selected, &SelectionHandler::OnSelectionChanged, true);
}

}
