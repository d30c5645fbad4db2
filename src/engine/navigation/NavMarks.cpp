/*
 * Keeps the navigation mesh in step with the marks and turns each mark into geometry for it. Marks
 * only invalidate the mesh as they come and go; baking waits until they start, so marks enabled
 * together can share one bake.
 */
#include "engine/navigation/NavMarks.h"

#include "engine/loop/Log.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/internal/NavWorld.h"
#include "engine/physics/Collider.h"

namespace Engine {

namespace {

using Detail::NavGeometry;
using Detail::NavWorld;

// Descends through active children and stops at any with a surface or obstacle of its own. The
// object it is first called with is not tested, as it carries the mark itself.
void AddColliders(const SceneObject& object, uint16_t areas, NavGeometry& geometry) {
    for (const Ref<Collider>& collider : object.GetComponents<Collider>())
        if (collider->IsEnabled() && !collider->IsTrigger())
            geometry.pieces.push_back({collider->WorldSolid(), areas});
    for (const Ref<SceneObject>& child : object.Children())
        if (child->IsActiveSelf() && !child->GetComponent<NavSurface>() && !child->GetComponent<NavObstacle>())
            AddColliders(*child, areas, geometry);
}

}

ENGINE_DESCRIBE(NavMark) {}

// Noted this early so that whatever is created before the mark already finds the mesh of the whole scene.
void NavMark::OnAssembled() {
    if (IsEnabled() && Owner()->IsActiveInHierarchy())
        NavWorld::Current().Invalidate();
}

void NavMark::OnEnabled() {
    // A bake since `OnAssembled` may already have included this mark.
    if (!isInMesh)
        NavWorld::Current().Invalidate();
}

void NavMark::OnStarted() {
    NavWorld::Current().BakeIfInvalid();
}

void NavMark::OnDisabled() {
    // Clearing the flag makes the mark ask for a new mesh when it is enabled again.
    if (std::exchange(isInMesh, false))
        NavWorld::Current().Invalidate();
}

ENGINE_DESCRIBE(NavSurface) {
    ENGINE_FIELD(areas);
}

void NavSurface::AddTo(NavGeometry& geometry) const {
    int mask = 0;
    for (const std::string& area : areas) {
        const int bit = Navigation::AreaMask(area);
        if (bit == 0)
            Log::Error(fmt::format("The project has no navigation area \"{}\"", area), this);
        mask |= bit;
    }
    // Unknown names add no bit, so a surface with nothing but those becomes plain ground too.
    AddColliders(*Owner(), static_cast<uint16_t>(mask ? mask : 1), geometry);
}

ENGINE_DESCRIBE(NavObstacle) {}

void NavObstacle::AddTo(NavGeometry& geometry) const {
    // Mask 0 matches no area, which keeps agents off these solids.
    AddColliders(*Owner(), 0, geometry);
}

ENGINE_DESCRIBE(NavLink) {
    ENGINE_FIELD(start);
    ENGINE_FIELD(end);
    ENGINE_FIELD(bothWays);
}

void NavLink::AddTo(NavGeometry& geometry) const {
    geometry.links.push_back({Owner()->TransformPoint(start), Owner()->TransformPoint(end), bothWays});
}

}
