#pragma once

#include "engine/math/Vectors.h"

namespace Engine {

/// The triangles of a mesh. A triangle is seen from the side on which its corners run clockwise.
struct Geometry {
    /// The texture-coordinate channel in which an outline looks for normals without seams.
    static constexpr int OutlineNormalChannel = 3;

    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::array<std::vector<Vec3>, 4> textureCoordinates;
    std::vector<std::vector<int>> submeshes{1};

    /// Renewed by whoever changes the rest: the renderer keeps its copy by it.
    std::uint64_t revision = 0;
};

}
