/*
 * Scrolls by changing the content's anchored position, on which dragging, the wheel, normalised
 * positions and coasting all converge in MoveContent. Pointer events move the content at once,
 * while LateFrameUpdate coasts when nothing is dragged, measures the speed during a drag and
 * reports changes. ContentArea and Correction work in the viewport's space and supply the limits
 * for all of this. Both need content to be set, which the callers check first.
 */
#include "engine/ui/ScrollView.h"

#include "engine/loop/Time.h"
#include "engine/ui/Layout.h"

namespace Engine {

namespace {

/// Content this near to an end, in units, is at that end.
constexpr float endTolerance = 0.01f;
/// Slower than this, in units a second, it stands.
constexpr float leastSpeed = 1;
/// How quickly the speed follows that of the pointer, per second.
constexpr float speedResponse = 20;

/// How far content gives when it is pulled beyond its end: ever less, and never by a whole view.
float Stretch(float pull, float viewLength) {
    // The sign of the pull is kept. In a view of 100, a pull of 100 gives 55 / 1.55, about 35.5,
    // and larger pulls approach 100 without reaching it.
    constexpr float give = 0.55f;
    return viewLength > 0 ? pull * give / (std::abs(pull) * give / viewLength + 1) : 0;
}

}

ENGINE_DESCRIBE(ScrollView) {
    ENGINE_FIELD(content);
    ENGINE_FIELD(horizontal);
    ENGINE_FIELD(vertical);
    ENGINE_FIELD(movement);
    ENGINE_FIELD(elasticity);
    ENGINE_FIELD(inertia);
    ENGINE_FIELD(decelerationRate);
    ENGINE_FIELD(scrollSensitivity);
    ENGINE_FIELD(onValueChanged);
    ENGINE_METHOD(SetHorizontalNormalizedPosition);
    ENGINE_METHOD(SetVerticalNormalizedPosition);
}

Ref<Rect> ScrollView::Viewport() const {
    return content && content->Owner()->Parent() ? Rect::Of(content->Owner()->Parent()) : GetRect();
}

Vec2 ScrollView::NormalizedPosition() const {
    Vec2 position;
    if (!content)
        return position;
    const Area area = ContentArea(), view = Viewport()->LocalArea();
    const Vec2 range = area.Size() - view.Size(), scrolled = view.Min() - area.Min();
    // Content of 500 in a view of 200 has a range of 300, so 150 scrolled is 0.5. Near either end
    // the result is exactly 0 or 1, and content that fits gives 0, which also avoids dividing by a
    // range of nothing.
    for (int axis = 0; axis < 2; ++axis)
        if (range[axis] > endTolerance && std::abs(scrolled[axis]) > endTolerance)
            position[axis] = std::abs(scrolled[axis] - range[axis]) > endTolerance ? scrolled[axis] / range[axis] : 1;
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    ScrollTo(0, position.x);
    ScrollTo(1, position.y);
}

void ScrollView::ScrollTo(int axis, float position) {
    if (!content || !std::isfinite(position))
        return;
    const Area area = ContentArea(), view = Viewport()->LocalArea();
    Vec2 distance;
    // The content's low corner belongs at the view's, less the position's part of the range: with
    // a range of 300, position 1 puts it 300 before the view's. Positions outside 0 to 1 are not
    // clamped here.
    distance[axis] = (view.Min() - (area.Size() - view.Size()) * position - area.Min())[axis];
    MoveContent(distance);
    velocity[axis] = 0;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    const auto point = Viewport()->ScreenToLocal(event.pressPosition);
    // The first pointer keeps the drag until it ends; a second one is ignored. Taking the area now
    // makes the measured speed start from where the content was grabbed.
    if (content && point && !drag) {
        lastContentArea = ContentArea();
        drag = {event.pointerId, lastContentArea.Min() - *point};
    }
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const auto point = Viewport()->ScreenToLocal(event.position);
    if (!content || !point || !drag || drag->pointerId != event.pointerId)
        return;
    const Area area = ContentArea();
    // Placed from the grip and not from the last step, so stretching at an end does not add up
    // from event to event.
    Vec2 corner = *point + drag->grip;
    const Vec2 correction = Correction({corner.x, corner.y, area.width, area.height});
    corner += correction;
    // The correction has put the corner at the end; this lets it out again by a dampened part.
    // Pulled 100 too far in a view of 100, it rests about 35.5 beyond.
    if (movement == Movement::Elastic)
        corner -= Vec2(Stretch(correction.x, Viewport()->Width()), Stretch(correction.y, Viewport()->Height()));
    MoveContent((corner - area.Min()) * FreeAxes());
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (drag && drag->pointerId == event.pointerId)
        drag.reset();
}

void ScrollView::OnScroll(Vec2 notches) {
    if (!content)
        return;
    // An ordinary wheel also serves a view that only goes sideways.
    if (!vertical)
        notches.x -= notches.y;
    StopMovement();
    MoveContent(-notches * scrollSensitivity * FreeAxes());
    // Applied in full for elastic movement too, so the wheel does not leave content beyond an end.
    MoveContent(Correction(ContentArea()));
}

void ScrollView::LateFrameUpdate() {
    if (!content)
        return;
    const float seconds = Time::RealDelta();
    if (seconds > 0 && !drag)
        Coast(seconds);

    const Area area = ContentArea(), view = Viewport()->LocalArea();
    // Needs the area of the frame before, so it comes ahead of the update below. At 0.01 seconds a
    // frame, the speed moves a fifth of the way to the pointer's.
    if (seconds > 0 && drag && inertia)
        velocity = Math::Lerp(velocity, (area.Min() - lastContentArea.Min()) / seconds, seconds * speedResponse);
    if (area != lastContentArea || view != lastViewArea) {
        lastContentArea = area;
        lastViewArea = view;
        onValueChanged.Raise(NormalizedPosition());
    }
}

// A drag left behind would keep Coast from running and turn away new drags.
void ScrollView::OnDisabled() {
    drag.reset();
    StopMovement();
}

void ScrollView::Coast(float seconds) {
    const Vec2 correction = Correction(ContentArea());
    Vec2 step;
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = velocity[axis];
        if (movement == Movement::Elastic && correction[axis] != 0) {
            // Springs from 0 towards the correction and updates the velocity in place. Once it is
            // slow and less than a unit away, the rest is covered in one step, so that it comes to
            // rest.
            step[axis] = Math::SmoothDamp(0, correction[axis], speed, elasticity, seconds);
            if (std::abs(speed) < leastSpeed && std::abs(correction[axis] - step[axis]) < 1) {
                step[axis] = correction[axis];
                speed = 0;
            }
        } else {
            // The power makes the decay independent of the frame rate: at a rate of 0.135, a speed
            // of 1000 is 135 after one second, in however many steps.
            speed = inertia && std::abs(speed) >= leastSpeed ? speed * std::pow(decelerationRate, seconds) : 0;
            step[axis] = speed * seconds;
        }
    }
    MoveContent(step * FreeAxes());

    if (movement == Movement::Clamped) {
        const Vec2 excess = Correction(ContentArea());
        MoveContent(excess);
        // Stops only the axis that ran into its end; the other keeps its speed.
        velocity *= Vec2(excess.x == 0, excess.y == 0);
    }
}

Area ScrollView::ContentArea() const {
    // Layout still pending could change the size or position read below.
    Layout::RebuildPending();
    const SceneObject& object = *content->Owner();
    // Growing short content to the view's size keeps the range from going negative and leaves a
    // gap on at most one side in Correction.
    const Vec2 size = glm::max(content->Size() * Vec2(object.LocalScale()), Viewport()->Size());
    const Vec2 min = Vec2(object.LocalPosition()) - size * content->Pivot();
    return {min.x, min.y, size.x, size.y};
}

Vec2 ScrollView::Correction(const Area& area) const {
    if (movement == Movement::Unrestricted)
        return {};
    const Area view = Viewport()->LocalArea();
    // For a view from 0 to 200, content from 30 to 530 gives -30. The step then drops distances
    // below the tolerance, so rounding does not count as being beyond an end.
    const Vec2 correction = glm::min(view.Min() - area.Min(), 0.f) + glm::max(view.Max() - area.Max(), 0.f);
    return correction * glm::step(endTolerance, glm::abs(correction)) * FreeAxes();
}

void ScrollView::MoveContent(Vec2 distance) const {
    if (distance != Vec2())
        content->SetAnchoredPosition(content->AnchoredPosition() + distance);
}

}
