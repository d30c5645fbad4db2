#pragma once

#include "engine/math/Vectors.h"

namespace Engine {

namespace Detail {
class NavMesh;
}

/// A way across the navigation mesh. Keep one and fill it again: it remembers its route, which makes planning to a goal
/// that has hardly moved cheap, and it allocates only when it is first filled.
class NavPath {
public:
    /// From the start to the end, both included. A goal that cannot be reached ends the path as near as it gets.
    std::span<const Vec3> Corners() const { return corners; }
    void ClearCorners() { corners.clear(); }

    /// The index of the corner at which the first off-mesh link begins. The next corner is its far end.
    std::optional<size_t> FirstLinkCorner() const { return firstLinkCorner; }

private:
    friend class Detail::NavMesh;

    /// The polygons that the last search found, and what it was looking for.
    struct Route {
        std::vector<uint32_t> polygons;
        uint32_t goalPolygon = 0;
        Vec3 goal;
        int meshVersion = 0;
    };

    std::vector<Vec3> corners;
    std::optional<size_t> firstLinkCorner;
    Route route;
};

}
