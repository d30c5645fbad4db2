/*
 * Answers questions about the current world's mesh, with no agent needed.
 */
#include "engine/navigation/Navigation.h"

#include "engine/content/Project.h"
#include "engine/navigation/internal/NavWorld.h"

namespace Engine {

// Index 3 gives 1 << 3 = 8; an index outside the supported areas gives 0.
int Navigation::AreaMask(std::string_view name) {
    const int index = Project::Current().NavigationAreaIndex(name);
    return index >= 0 && index < Detail::navAreaCount ? 1 << index : 0;
}

std::optional<Vec3> Navigation::SamplePosition(Vec3 point, float maxDistance, int areaMask) {
    // The cast turns `allAreas`, -1, into 0xFFFF, so all sixteen bits are set.
    const auto spot = Detail::NavWorld::Current().Mesh().Nearest(point, maxDistance, static_cast<uint16_t>(areaMask));
    return spot ? std::optional(spot->position) : std::nullopt;
}

bool Navigation::CalculatePath(Vec3 from, Vec3 to, NavPath& path) {
    Detail::NavMesh& mesh = Detail::NavWorld::Current().Mesh();
    return mesh.Plan(mesh.Snap(from), to, path);
}

}
