/*
 * Gathers triangles as runs of one place and style, then sorts the runs and joins neighbours into
 * batches. Vertices stay where they were added; only the indices are copied into drawing order.
 * The collecting functions clear the list, let the enabled drawables fill it and finish it, and
 * the batches are out of date until that last step.
 */
#include "engine/graphics/DrawList.h"

#include "engine/loop/Global.h"

namespace Engine {

void DrawList::BeginGroup(int sortingOrder, float distance) {
    // Negated, so that a rising sort goes from far to near: distances 10 and 3 become -10 and -3.
    // NaN has no order and would upset the sort, so it counts as 0.
    place = {sortingOrder, std::isnan(distance) ? 0 : -distance};
}

void DrawList::AddQuad(const DrawStyle& style, const std::array<DrawVertex, 4>& corners) {
    static constexpr std::array<std::uint32_t, 6> twoTriangles{0, 1, 2, 0, 2, 3};
    AddTriangles(style, corners, twoTriangles);
}

void DrawList::AddTriangles(const DrawStyle& style, std::span<const DrawVertex> added,
                            std::span<const std::uint32_t> indices) {
    if (indices.empty())
        return;
    if (runs.empty() || runs.back().place != place || runs.back().batch.style != style)
        runs.push_back({place, {style, static_cast<std::uint32_t>(addedIndices.size()), 0, place.sortingOrder < 0}});
    runs.back().batch.indexCount += indices.size();

    // The indices must be shifted before the new vertices go in, while the old count is still the
    // position of the first one.
    for (const std::uint32_t index : indices)
        addedIndices.push_back(vertices.size() + index);
    vertices.insert(vertices.end(), added.begin(), added.end());
}

void DrawList::Clear() {
    place = {};
    vertices.clear();
    addedIndices.clear();
    runs.clear();
}

void DrawList::Finish() {
    // The first index breaks ties, which keeps runs of equal place in the order they were added.
    std::ranges::sort(runs, {}, [](const Run& run) { return std::pair(run.place, run.batch.firstIndex); });
    sortedIndices.clear();
    batches.clear();
    for (const auto& [_, run] : runs) {
        if (batches.empty() || batches.back().style != run.style || batches.back().backdrop != run.backdrop)
            batches.push_back({run.style, static_cast<std::uint32_t>(sortedIndices.size()), 0, run.backdrop});
        batches.back().indexCount += run.indexCount;
        const auto first = addedIndices.begin() + run.firstIndex;
        sortedIndices.insert(sortedIndices.end(), first, first + run.indexCount);
    }
}

void Drawable::SetDrawn(bool drawn) {
    if (drawn)
        Global<Roster<Drawable>>().Add(*this, place);
    else
        place.Leave();
}

void Drawable::CollectWorld(DrawList& list, const View& view) {
    list.Clear();
    Global<Roster<Drawable>>().ForEach([&](Drawable& drawable) {
        // Resets the place, or a drawable that starts no group of its own would inherit the last
        // one's.
        list.BeginGroup(0);
        drawable.DrawInWorld(list, view);
    });
    list.Finish();
}

void Drawable::CollectScreen(DrawList& list) {
    list.Clear();
    Global<Roster<Drawable>>().ForEach([&](Drawable& drawable) {
        list.BeginGroup(0);
        drawable.DrawOnScreen(list);
    });
    list.Finish();
}

}
