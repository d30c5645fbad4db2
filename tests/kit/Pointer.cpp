/*
 * Turns spots into screen points and gestures into InputFeed events, then steps the app so that
 * the engine handles them as real input. The larger gestures are built from Press, MovePointer and
 * Release, and hit tests go through Canvas::GraphicAt.
 */
#include "kit/Pointer.h"

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Testing {

using namespace Engine;

namespace {

Ref<SceneObject> RequireObject(std::string_view path) {
    const Ref<SceneObject> object = Scenes::FindObject(path);
    if (!object)
        throw std::runtime_error(fmt::format("There is no active object \"{}\"", path));
    return object;
}

}

Spot::Spot(const Ref<SceneObject>& object) : object(object) {
    const Ref<Rect> rect = object->GetComponent<Rect>();
    if (!rect)
        throw std::runtime_error(Identify(object.Get()) + " is no UI object");
    // Pending layout would still move the rectangle. The point is taken once, here, and doesn't
    // follow the object later.
    Layout::RebuildPending();
    point = rect->LocalToScreen(rect->LocalArea().Center());
}

Spot::Spot(const char* path) : Spot(RequireObject(path)) {}

Ref<SceneObject> ObjectAt(const Spot& spot) {
    const Ref<Graphic> graphic = Canvas::GraphicAt(spot.point);
    return graphic ? graphic->Owner() : nullptr;
}

bool CanTap(const Spot& spot) {
    const Ref<SceneObject> hit = ObjectAt(spot);
    // A bare point has no object and so can't be tapped in this sense. A hit on a child counts,
    // such as the image inside a button.
    return hit && spot.object && hit->IsWithin(*spot.object) &&
           Area::FromMinMax({}, Screen::Size()).Contains(spot.point);
}

void MovePointer(TestApp& app, const Spot& spot) {
    InputFeed::MovePointer(spot.point);
    app.Step();
}

void Press(TestApp& app, const Spot& spot) {
    InputFeed::PressPointer(spot.point);
    app.Step();
}

void Release(TestApp& app) {
    InputFeed::ReleasePointer(Input::PointerPosition());
    app.Step();
}

void Tap(TestApp& app, const Spot& spot) {
    Press(app, spot);
    Release(app);
}

void TapWhenReady(TestApp& app, std::string_view path, float limit) {
    std::optional<Vec2> lastPoint;
    const auto isReady = [&] {
        const Ref<SceneObject> object = Scenes::FindObject(path);
        if (!object)
            return false;
        const Spot spot(object);
        // Stores the new point for the next check and compares it with the last one. The first
        // check thus can't succeed, and the object must move less than a pixel between two checks.
        const auto before = std::exchange(lastPoint, spot.point);
        return before && Math::Distance(*before, spot.point) < 1 && CanTap(spot);
    };
    if (app.RunUntil(isReady, limit) && lastPoint)
        Tap(app, *lastPoint);
    else
        ADD_FAILURE() << '"' << path << "\" could not be tapped; "
                      << (lastPoint ? "a press there hits " + Identify(ObjectAt(*lastPoint).Get())
                                    : "it is not active");
}

void DragTo(TestApp& app, const Spot& to, int frames) {
    const Vec2 from = Input::PointerPosition();
    // Counting from 1 to frames makes the last step land exactly on the target.
    for (int frame = 1; frame <= frames; ++frame)
        MovePointer(app, Math::Lerp(from, to.point, static_cast<float>(frame) / frames));
}

void Drag(TestApp& app, const Spot& from, const Spot& to, int frames) {
    // The release follows the last move without a resting frame, so a list keeps its speed and
    // coasts.
    Press(app, from);
    DragTo(app, to, frames);
    Release(app);
}

void TurnWheel(TestApp& app, const Spot& spot, float notches) {
    InputFeed::MovePointer(spot.point);
    InputFeed::Scroll({0, notches});
    app.Step();
}

}
