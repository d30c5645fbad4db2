#pragma once

#include "engine/navigation/NavPath.h"

namespace Engine {

/// Questions to the navigation mesh, which is built from the `NavSurface`s, `NavObstacle`s and `NavLink`s of the loaded
/// scenes. An area mask has one bit for each of the project's areas: 1 is plain ground, and 0 matches nothing.
class Navigation {
public:
    static constexpr int allAreas = -1;

    /// The mask of the area with that name; 0 when the project has none.
    static int AreaMask(std::string_view name);

    /// The nearest point of the mesh that is in one of the areas and no farther than `maxDistance`.
    static std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance, int areaMask);

    /// Both ends are first moved on to the mesh. False, and no corners, when either is far from it.
    static bool CalculatePath(Vec3 from, Vec3 to, NavPath& path);
};

}
