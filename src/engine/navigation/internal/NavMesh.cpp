#include "engine/navigation/internal/NavMesh.h"

namespace Engine::Detail {

namespace {

constexpr int mostPolygons = 256;
constexpr int mostCorners = 64;
constexpr int mostSearchNodes = 4096;
/// A route is searched afresh once its goal has strayed this far, in case another has become shorter.
constexpr float routeGoalSlack = 1.5f;

}

void NavMesh::Bake(const NavGeometry& geometry) {
    mesh = BakeNavMesh(geometry);
    if (mesh && dtStatusFailed(query.init(mesh.get(), mostSearchNodes)))
        mesh.reset();
    ++version;
    lastSnapped.reset();
}

std::optional<NavSpot> NavMesh::Nearest(Vec3 point, float maxDistance, uint16_t areas) const {
    if (!mesh)
        return std::nullopt;
    dtQueryFilter filter;
    filter.setIncludeFlags(areas & ~navLinkFlag);

    // Most points lie on the mesh or close by, and a small box has far fewer polygons to try.
    constexpr float closeBy = 0.5f;
    constexpr float farthest = 1e6f;
    for (const float reach : {std::min(maxDistance, closeBy), std::min(maxDistance, farthest)}) {
        const Vec3 extents(reach);
        NavSpot spot;
        query.findNearestPoly(&point.x, &extents.x, &filter, &spot.polygon, &spot.position.x);
        if (spot.polygon && glm::distance(point, spot.position) <= reach)
            return spot;
    }
    return std::nullopt;
}

std::optional<NavSpot> NavMesh::Snap(Vec3 point) {
    if (lastSnapped != point) {
        lastSnapped = point;
        lastSnap = Nearest(point, snapDistance, std::numeric_limits<uint16_t>::max());
    }
    return lastSnap;
}

bool NavMesh::Plan(std::optional<NavSpot> start, Vec3 goalPoint, NavPath& path) {
    Reserve(path);
    path.corners.clear();
    path.firstLinkCorner.reset();
    const std::optional<NavSpot> goal = Snap(goalPoint);
    if (!start || !goal)
        return false;

    if (InPlainSight(*start, *goal)) {
        path.route.polygons.clear();
        path.corners.assign({start->position, goal->position});
        return true;
    }
    return (Trim(*start, *goal, path.route) || Search(*start, *goal, path.route)) && PullTight(*start, *goal, path);
}

void NavMesh::Copy(const NavPath& from, NavPath& to) {
    Reserve(to);
    to = from;
}

void NavMesh::Reserve(NavPath& path) {
    path.corners.reserve(mostCorners);
    path.route.polygons.reserve(mostPolygons);
}

bool NavMesh::InPlainSight(const NavSpot& start, const NavSpot& goal) const {
    if (start.polygon == goal.polygon)
        return true;
    // The ray ignores height, so it must also end on the goal's own floor.
    dtPolyRef crossed[mostPolygons];
    dtRaycastHit hit{};
    hit.path = crossed;
    hit.maxPath = mostPolygons;
    query.raycast(start.polygon, &start.position.x, &goal.position.x, &anywhere, 0, &hit);
    return hit.pathCount > 0 && crossed[hit.pathCount - 1] == goal.polygon;
}

/// Fits the last route to the new start and goal, if they still lie on it. Besides saving a search, keeping to a route
/// stops a walker from dithering between two ways round an obstacle.
bool NavMesh::Trim(const NavSpot& start, const NavSpot& goal, NavPath::Route& route) const {
    if (route.meshVersion != version || glm::distance(route.goal, goal.position) > routeGoalSlack)
        return false;
    std::vector<uint32_t>& polygons = route.polygons;
    const auto first = std::ranges::find(polygons, start.polygon);
    if (first == polygons.end())
        return false;

    const auto last = std::find(first, polygons.end(), goal.polygon);
    if (last != polygons.end())
        polygons.erase(last + 1, polygons.end());
    else if (goal.polygon != route.goalPolygon)
        return false;
    polygons.erase(polygons.begin(), first);
    route.goalPolygon = goal.polygon;
    return true;
}

bool NavMesh::Search(const NavSpot& start, const NavSpot& goal, NavPath::Route& route) const {
    dtPolyRef found[mostPolygons];
    int count = 0;
    const auto searchFor = [&](const NavSpot& end) {
        return query.findPath(start.polygon, end.polygon, &start.position.x, &end.position.x, &anywhere, found, &count,
                              mostPolygons);
    };
    dtStatus status = searchFor(goal);
    if (dtStatusDetail(status, DT_PARTIAL_RESULT))
        status = searchFor(NearestReached(start, goal.position));

    route.polygons.assign(found, found + count);
    // A route that was cut short does not lead to its goal, and is not kept for it.
    route.goalPolygon = dtStatusDetail(status, DT_BUFFER_TOO_SMALL) ? 0 : goal.polygon;
    route.goal = goal.position;
    route.meshVersion = version;
    return count > 0;
}

/// Of all that the last search reached, the spot nearest to `goal`. Detour's own pick goes by the middles of edges,
/// which on large polygons is metres off.
NavSpot NavMesh::NearestReached(const NavSpot& start, Vec3 goal) const {
    const dtMeshTile* tile = std::as_const(*mesh).getTile(0);
    NavSpot nearest = start;
    for (int i = 0; i < tile->header->offMeshBase; ++i) {
        NavSpot spot{mesh->getPolyRefBase(tile) | static_cast<dtPolyRef>(i)};
        if (!query.isInClosedList(spot.polygon))
            continue;
        query.closestPointOnPoly(spot.polygon, &goal.x, &spot.position.x, nullptr);
        if (glm::distance(spot.position, goal) < glm::distance(nearest.position, goal))
            nearest = spot;
    }
    return nearest;
}

bool NavMesh::PullTight(const NavSpot& start, const NavSpot& goal, NavPath& path) const {
    const std::vector<uint32_t>& polygons = path.route.polygons;
    Vec3 end = goal.position;
    if (polygons.back() != goal.polygon)
        query.closestPointOnPoly(polygons.back(), &goal.position.x, &end.x, nullptr);

    float corners[mostCorners][3];
    unsigned char flags[mostCorners];
    int count = 0;
    query.findStraightPath(&start.position.x, &end.x, polygons.data(), static_cast<int>(polygons.size()), corners[0],
                           flags, nullptr, &count, mostCorners);
    for (int i = 0; i < count; ++i) {
        path.corners.emplace_back(corners[i][0], corners[i][1], corners[i][2]);
        if (!path.firstLinkCorner && (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) && i + 1 < count)
            path.firstLinkCorner = i;
    }
    return count > 0;
}

}
