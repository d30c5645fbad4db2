#pragma once

#include "engine/navigation/NavPath.h"
#include "engine/navigation/internal/NavBaker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace Engine::Detail {

/// A point on the navigation mesh, with the polygon that holds it.
struct NavSpot {
    dtPolyRef polygon = 0;
    Vec3 position;
};

/// The baked mesh and the searches over it. While nothing is baked, every search finds nothing.
class NavMesh {
public:
    /// How far from the mesh a walker or a goal may be and still be taken to stand on it.
    static constexpr float snapDistance = 8;

    void Bake(const NavGeometry& geometry);
    dtNavMesh* Polygons() const { return mesh.get(); }

    std::optional<NavSpot> Nearest(Vec3 point, float maxDistance, uint16_t areas) const;
    /// The nearest spot of any area within `snapDistance`.
    std::optional<NavSpot> Snap(Vec3 point);
    /// Leaves `path` without corners when it fails, as it does without a start.
    bool Plan(std::optional<NavSpot> start, Vec3 goal, NavPath& path);
    /// Copies a path into storage that is large enough for any other.
    static void Copy(const NavPath& from, NavPath& to);

private:
    static void Reserve(NavPath& path);
    bool InPlainSight(const NavSpot& start, const NavSpot& goal) const;
    bool Trim(const NavSpot& start, const NavSpot& goal, NavPath::Route& route) const;
    bool Search(const NavSpot& start, const NavSpot& goal, NavPath::Route& route) const;
    NavSpot NearestReached(const NavSpot& start, Vec3 goal) const;
    bool PullTight(const NavSpot& start, const NavSpot& goal, NavPath& path) const;

    std::unique_ptr<dtNavMesh> mesh;
    dtNavMeshQuery query;
    dtQueryFilter anywhere;
    int version = 0;

    /// A whole horde asks for the same goal in a row.
    std::optional<Vec3> lastSnapped;
    std::optional<NavSpot> lastSnap;
};

}
