#pragma once

#include "engine/physics/Solid.h"

class dtNavMesh;

namespace Engine::Detail {

/// What a navigation mesh is made from.
struct NavGeometry {
    struct Piece {
        Solid solid;
        /// The areas that its top belongs to; none makes it an obstacle.
        uint16_t areas = 0;
    };

    struct Link {
        Vec3 start;
        Vec3 end;
        bool bothWays = true;
    };

    std::vector<Piece> pieces;
    std::vector<Link> links;
};

/// A polygon has 16 flags: one for each area, and one for links.
constexpr int navAreaCount = 15;
/// Links carry this polygon flag in place of areas, so that paths take them and sampling never lands on one.
constexpr uint16_t navLinkFlag = 1 << navAreaCount;

/// Gives none when there is nowhere to stand.
std::unique_ptr<dtNavMesh> BakeNavMesh(const NavGeometry& geometry);

}
