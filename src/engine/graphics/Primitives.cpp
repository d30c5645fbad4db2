/*
 * Builds the geometry of the primitive shapes, about one unit across, and then stretches it to
 * size. Flat faces are laid out directly, while round shapes start as a profile that is turned
 * about the y axis; both end in `AddSheet`, which makes the vertices and triangles. The rounded
 * box works in its final size from the start and skips the stretching.
 */
#include "engine/graphics/Primitives.h"

#include "engine/graphics/Revision.h"
#include "engine/math/Math.h"

namespace Engine {

namespace {

constexpr float halfTurn = Math::Pi;

struct SurfacePoint {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// Adds a sheet whose columns run to the right and whose rows run down, as seen from outside.
void AddSheet(Geometry& geometry, int columns, int rows, std::invocable<int, int> auto pointAt) {
    // Indices count from here, so that several sheets can share one geometry.
    const int first = static_cast<int>(geometry.vertices.size());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const SurfacePoint point = pointAt(column, row);
            geometry.vertices.push_back(point.position);
            geometry.normals.push_back(point.normal);
            geometry.textureCoordinates[0].emplace_back(point.uv, 0);
        }
    }

    const auto addTriangle = [&](int a, int b, int c) {
        const auto& at = geometry.vertices;
        // Skips triangles without area, as where a row of a sphere shrinks to a point at the pole,
        // or where two rows of a faceted profile coincide.
        if (glm::length(glm::cross(at[b] - at[a], at[c] - at[a])) > 1e-7f)
            geometry.submeshes[0].insert(geometry.submeshes[0].end(), {a, b, c});
    };
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            const int corner = first + row * columns + column;
            // A sheet of two by two points gives the triangles 0, 1, 3 and 0, 3, 2.
            addTriangle(corner, corner + 1, corner + columns + 1);
            addTriangle(corner, corner + columns + 1, corner + columns);
        }
    }
}

/// A point of an outline that is turned about the y axis; x is the distance from the axis.
struct ProfilePoint {
    Vec2 position;
    Vec2 normal;
};

using Profile = std::vector<ProfilePoint>;

/// Adds an arc that runs down the outside of a circle, with angles counted from its top.
void AddArc(Profile& profile, Vec2 centre, float radius, float from, float to, int steps) {
    for (int step = 0; step <= steps; ++step) {
        const float angle = glm::mix(from, to, static_cast<float>(step) / steps);
        // Angle 0 points up, a quarter turn points away from the axis, and a half turn points
        // down.
        const Vec2 normal(std::sin(angle), std::cos(angle));
        profile.push_back({centre + normal * radius, normal});
    }
}

/// A profile of straight lines, with a sharp edge between each two.
Profile Faceted(std::initializer_list<Vec2> corners) {
    Profile profile;
    for (const Vec2* from = corners.begin(); from + 1 != corners.end(); ++from) {
        // Each corner between two lines is stored twice, once with the normal of either line,
        // which keeps the edge sharp. A line from (0, 0.5) to (0.5, 0.5) gets the normal (0, 1).
        // Neighbouring corners must differ, or there is no direction to normalise.
        const Vec2 along = glm::normalize(from[1] - from[0]), normal(-along.y, along.x);
        profile.insert(profile.end(), {{from[0], normal}, {from[1], normal}});
    }
    return profile;
}

void AddTurned(Geometry& geometry, const Profile& profile, int sides) {
    const int rows = static_cast<int>(profile.size());
    // The extra column lies exactly on the first, thanks to the remainder below, but has a u of 1,
    // so the texture closes around the shape.
    AddSheet(geometry, sides + 1, rows, [&](int column, int row) {
        const float angle = 2 * halfTurn * (column % sides) / sides;
        const auto turned = [angle](Vec2 v) { return Vec3(-v.x * std::sin(angle), v.y, v.x * std::cos(angle)); };
        const Vec2 uv = Vec2(column, row) / Vec2(sides, rows - 1);
        return SurfacePoint{turned(profile[row].position), turned(profile[row].normal), uv};
    });
}

void AddFlatRound(Geometry& geometry, float innerRadius, int sides) {
    AddTurned(geometry, Faceted({{innerRadius, 0}, {0.5f, 0}}), sides);
    // Replaces the turned coordinates with a flat view from above, where x = 0.5 gives u = 1. It
    // rewrites the whole geometry, which must therefore hold nothing else.
    std::ranges::transform(geometry.vertices, geometry.textureCoordinates[0].begin(),
                           [](Vec3 position) { return Vec3(0.5f + position.x, 0.5f - position.z, 0); });
}

void AddSquare(Geometry& geometry, Vec3 centre, Vec3 normal, Vec3 up) {
    const Vec3 right = glm::cross(normal, up);
    AddSheet(geometry, 2, 2, [&](int column, int row) {
        return SurfacePoint{centre + right * (column - 0.5f) + up * (0.5f - row), normal, Vec2(column, row)};
    });
}

void ForEachBoxFace(std::invocable<Vec3, Vec3> auto addFace) {
    for (const float side : {-1.0f, 1.0f}) {
        addFace(Vec3(side, 0, 0), Vec3(0, 1, 0));
        // Here up is z, because a y parallel to the face's normal would give no right-hand
        // direction.
        addFace(Vec3(0, side, 0), Vec3(0, 0, 1));
        addFace(Vec3(0, 0, side), Vec3(0, 1, 0));
    }
}

/// Each face is flat in the middle and carries its half of the four rounded edges, in `steps` strips each.
void AddRoundedBox(Geometry& geometry, Vec3 size, float rounding, int steps) {
    const Vec3 half = glm::abs(size) / 2.0f;
    // No more than the smallest half, so that the inner box in `half - radius` has no negative
    // side.
    const float radius = std::clamp(rounding, 0.0f, std::min({half.x, half.y, half.z}));
    const int lines = 2 * (steps + 1);
    const auto side = [steps](int line) { return line <= steps ? -1.0f : 1.0f; };
    const auto lean = [steps](int line) {
        return std::tan(halfTurn / 4 * (line <= steps ? line - steps : line - steps - 1) / steps);
    };
    ForEachBoxFace([&](Vec3 face, Vec3 up) {
        const Vec3 right = glm::cross(face, up);
        AddSheet(geometry, lines, lines, [&](int column, int row) {
            const Vec3 normal = glm::normalize(face + right * lean(column) - up * lean(row));
            // A corner of the inner box, pushed out along the normal by the radius.
            const Vec3 position = (face + right * side(column) - up * side(row)) * (half - radius) + normal * radius;
            const Vec3 unit = position / glm::max(half * 2.0f, 1e-6f);
            return SurfacePoint{position, normal, 0.5f + Vec2(glm::dot(unit, right), -glm::dot(unit, up))};
        });
    });
}

void Stretch(Geometry& geometry, Vec3 size) {
    // Sizes lose their sign, so the triangles keep their winding, and a size of 0 stays large
    // enough to divide by.
    size = glm::max(glm::abs(size), 1e-6f);
    for (Vec3& vertex : geometry.vertices)
        vertex *= size;
    for (Vec3& normal : geometry.normals)
        normal = glm::normalize(normal / size);
}

}

ENGINE_DESCRIBE(Primitive) {
    ENGINE_FIELD(shape);
    ENGINE_FIELD(size);
    ENGINE_FIELD(rounding);
    ENGINE_FIELD(thickness);
    type.ShortForm("shape");
}

Geometry Primitive::Build(Fineness fineness) const {
    const bool fine = fineness == Fineness::Fine;
    const bool crude = fineness == Fineness::Crude;
    const int sides = fine ? 28 : crude ? 6 : 12;
    const int quarter = fine ? 7 : crude ? 2 : 3;
    // The lower limit keeps the two edges of a ring apart; at the upper one the hole closes.
    const float band = std::clamp(thickness, 1e-3f, 0.5f);

    Geometry geometry{.revision = NextRevision()};
    Profile profile;
    switch (shape) {
    case Shape::None: break;
    case Shape::RoundedBox: AddRoundedBox(geometry, size, rounding, fine ? 3 : 1); return geometry;
    case Shape::Box: ForEachBoxFace([&](Vec3 face, Vec3 up) { AddSquare(geometry, face / 2.0f, face, up); }); break;
    case Shape::Quad: AddSquare(geometry, {}, {0, 0, -1}, {0, 1, 0}); break;
    case Shape::Plane: AddSquare(geometry, {}, {0, 1, 0}, {0, 0, 1}); break;
    case Shape::Disc: AddFlatRound(geometry, 0, sides * 2); break;
    case Shape::Ring: AddFlatRound(geometry, 0.5f - band, sides * 2); break;
    case Shape::Sphere: AddArc(profile, {}, 0.5f, 0, halfTurn, quarter * 2); break;
    case Shape::Capsule:
        // The arcs end and begin at x = 0.5 with the same sideways normal, so the strip between
        // them forms a smooth, straight wall.
        AddArc(profile, {0, 0.5f}, 0.5f, 0, halfTurn / 2, quarter);
        AddArc(profile, {0, -0.5f}, 0.5f, halfTurn / 2, halfTurn, quarter);
        break;
    case Shape::Cylinder: profile = Faceted({{0, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}); break;
    case Shape::Cone: profile = Faceted({{0, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}); break;
    // The tube stays inside a radius of 0.5: a band of 0.2 puts its centre at 0.4 and its radius
    // at 0.1.
    case Shape::Torus: AddArc(profile, {0.5f - band / 2, 0}, band / 2, 0, 2 * halfTurn, quarter * 2); break;
    }
    // For the flat shapes the profile is empty, so this adds no rows.
    AddTurned(geometry, profile, sides);
    Stretch(geometry, size);
    return geometry;
}

}
