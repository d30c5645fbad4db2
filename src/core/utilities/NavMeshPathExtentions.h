/*
 * Measures a navigation path by adding up the straight distances between neighbouring corners.
 * Starting at the second corner leaves 0 for an empty path.
 */
#pragma once

#include "engine/math/Math.h"
#include "engine/navigation/NavPath.h"

namespace PavroKit {

struct NavMeshPathExtentions {
    /// From corner to corner; 0 for fewer than two.
    static float GetLength(const Engine::NavPath& path) {
        const auto corners = path.Corners();
        float length = 0;
        for (std::size_t i = 1; i < corners.size(); ++i)
            length += Engine::Math::Distance(corners[i - 1], corners[i]);
        return length;
    }
};

}
