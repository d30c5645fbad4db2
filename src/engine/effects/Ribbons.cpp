/*
 * Turns a chain of knots into a band of quads, for lines and for trails. The shared drawing code
 * asks the subclass for its knots, gives each one two edge points and joins neighbouring pairs
 * into quads. A line reads its knots from a stored list; a trail makes them from marks that its
 * step drops behind the object and discards with age.
 */
#include "engine/effects/Ribbons.h"

#include "engine/loop/FrameSteps.h"
#include "engine/loop/Time.h"

namespace Engine {

ENGINE_FRAME_STEP(Effects, TrailRenderer::StepAll);

ENGINE_DESCRIBE(Ribbon) {
    ENGINE_FIELD(startWidth);
    ENGINE_FIELD(endWidth);
    ENGINE_FIELD(startColor);
    ENGINE_FIELD(endColor);
    ENGINE_FIELD(flat);
    ENGINE_FIELD(blend);
    ENGINE_FIELD(sortingOrder);
}

void Ribbon::DrawInWorld(DrawList& list, const View& view) {
    // Two knots are the least that make a quad. Leaving here also keeps a line of one point from
    // dividing by zero in `KnotAt`.
    if (KnotCount() < 2 || !view.Shows(Owner()->Layer()))
        return;
    list.BeginGroup(sortingOrder, view.DistanceTo(KnotAt(0).position));
    DrawStyle style;
    style.blend = blend;
    auto before = EdgesAt(0, view);
    for (std::size_t i = 1; i < KnotCount(); ++i) {
        const auto edges = EdgesAt(i, view);
        list.AddQuad(style, {before[0], before[1], edges[1], edges[0]});
        before = edges;
    }
}

std::array<DrawVertex, 2> Ribbon::EdgesAt(std::size_t index, const View& view) const {
    const auto [position, progress] = KnotAt(index);
    // Runs from the previous knot to the next, so that both quads at a bend share its edge; the
    // first and last knots stand in for the neighbour they lack.
    const Vec3 along = KnotAt(std::min(index + 1, KnotCount() - 1)).position - KnotAt(index - (index > 0)).position;
    const Vec3 across = Math::Normalized(Math::Cross(along, flat ? Math::Up : view.forward));
    const Vec3 half = across * (Math::Lerp(startWidth, endWidth, progress) / 2);
    const Color color = Math::Lerp(startColor, endColor, progress);
    return {{{position - half, {}, color}, {position + half, {}, color}}};
}

ENGINE_DESCRIBE(LineRenderer) {
    ENGINE_FIELD(points);
    ENGINE_FIELD(worldSpace);
}

void LineRenderer::SetPoint(std::size_t index, Vec3 position) {
    if (index < points.size())
        points[index] = position;
}

Ribbon::Knot LineRenderer::KnotAt(std::size_t index) const {
    return {worldSpace ? points[index] : Owner()->TransformPoint(points[index]),
            static_cast<float>(index) / static_cast<float>(points.size() - 1)};
}

ENGINE_DESCRIBE(TrailRenderer) {
    ENGINE_FIELD(seconds);
    ENGINE_FIELD(spacing);
    ENGINE_METHOD(Clear);
}

void TrailRenderer::OnEnabled() {
    Base::OnEnabled();
    // Marks from before it was disabled would stretch the band back to the old place.
    Clear();
    StartStepping();
}

bool TrailRenderer::Step() {
    const float now = Time::Now();
    std::erase_if(marks, [&](const Mark& mark) { return now - mark.time > seconds; });
    const Vec3 position = Owner()->Position();
    if (marks.empty() || Math::Distance(marks.back().position, position) > spacing)
        marks.push_back({position, now});
    return true;
}

Ribbon::Knot TrailRenderer::KnotAt(std::size_t index) const {
    if (index == 0)
        return {Owner()->Position(), 0};
    // Marks are stored oldest first, but knots run back from the object: with 3 marks, index 1 is
    // marks[2] and index 3 is marks[0].
    const Mark& mark = marks[marks.size() - index];
    return {mark.position, Math::InverseLerp(0, seconds, Time::Now() - mark.time)};
}

}
