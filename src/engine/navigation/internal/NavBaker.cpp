/*
 * Turns solids and links into a Detour navigation mesh of one tile. A Baker serves a single bake:
 * it measures the ground to choose a cell size, fills voxels from the solids' skins, strikes out
 * obstacles and insides, traces polygons, and packs these with the links. Each stage reads what
 * the one before left in the members, so their order is fixed, and a stage that fails ends the
 * bake without a mesh. Sets of areas pass through Recast as small numbers and turn back into
 * polygon flags at the end.
 */
#include "engine/navigation/internal/NavBaker.h"

#include "engine/math/Math.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/gtc/type_ptr.hpp>

namespace Engine::Detail {

namespace {

// The walker that the mesh leaves room for.
constexpr float walkerRadius = 0.5f;
constexpr float walkerHeight = 2;
constexpr float walkerClimb = 0.4f;
// About 45 degrees: a face whose normal has a smaller upward share than this is too steep to stand
// on.
constexpr float steepestSlopeCosine = 0.7f;

constexpr float finestCell = 0.25f;
constexpr float cellHeight = 0.1f;
/// Larger grounds get coarser cells, so that no level takes long to load.
constexpr float mostCellsAcross = 400;
// Rounded, since a quotient that falls just short of a whole number would lose a cell if cut off:
// 2 / 0.1 gives 20 cells and 0.4 / 0.1 gives 4.
const int heightCells = Math::RoundToInt(walkerHeight / cellHeight);
const int climbCells = Math::RoundToInt(walkerClimb / cellHeight);
constexpr int mostPolygonCorners = DT_VERTS_PER_POLYGON;
constexpr float linkReach = 1;

/// Recast lets walkable voxels win over unwalkable ones at a like height, so obstacles get an area of their own, the
/// highest, and are struck out afterwards.
constexpr unsigned char obstacleArea = RC_WALKABLE_AREA;

// Recast's objects must go back through its own free functions, so the pointer carries the right
// one along.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// The point of the solid that lies farthest along `direction`; both in the solid's own axes.
Vec3 Outermost(const Solid& solid, Vec3 direction) {
    // The signs pick a corner of the core and the radius pushes out from there: a core of (0, 1,
    // 0) with radius 0.5 gives (0, 1.5, 0) for straight up.
    return solid.core * glm::sign(direction) + direction * solid.radius;
}

/// Calls `face(a, b, c, d)` for the quads of the solid's skin, in its own axes.
template <class Face>
void ForEachQuad(const Solid& solid, Face face) {
    // A plain box. The corners are wound so that the normal Rasterize computes points outwards:
    // for axis 1, u runs along z and v along x, and z cross x is up.
    if (solid.radius == 0) {
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 u, v, out;
            out[axis] = solid.core[axis];
            u[(axis + 1) % 3] = solid.core[(axis + 1) % 3];
            v[(axis + 2) % 3] = solid.core[(axis + 2) % 3];
            face(out - u - v, out + u - v, out + u + v, out - u + v);
            face(-out - u - v, -out - u + v, -out + u + v, -out + u - v);
        }
        return;
    }

    constexpr int sides = 12;
    // Radians from pole to pole. The pair around zero takes opposite signs of the core's height,
    // so the quads between them form the upright sides; a ring at 0 itself would fall to the
    // middle. With a core height of 1 and radius 0.5 the pair lies at about -1.005 and 1.005.
    constexpr std::array latitudes{-1.57f, -1.f, -0.5f, -0.01f, 0.01f, 0.5f, 1.f, 1.57f};
    const auto at = [&](size_t ring, int side) {
        const float around = 2 * std::numbers::pi_v<float> * static_cast<float>(side) / sides;
        const float across = std::cos(latitudes[ring]);
        return Outermost(solid, {across * std::sin(around), std::sin(latitudes[ring]), across * std::cos(around)});
    };
    for (size_t ring = 0; ring + 1 < latitudes.size(); ++ring)
        for (int side = 0; side < sides; ++side)
            face(at(ring, side), at(ring, side + 1), at(ring + 1, side + 1), at(ring + 1, side));
}

/// Takes the geometry through Recast's stages: voxels, regions, contours, polygons.
class Baker {
public:
    explicit Baker(const NavGeometry& geometry) : geometry(geometry) {}

    std::unique_ptr<dtNavMesh> Bake() {
        if (!Measure() || !Voxelize() || !Polygonize())
            return nullptr;
        return Assemble();
    }

private:
    bool Measure() {
        for (const auto& [solid, areas] : geometry.pieces) {
            if (areas == 0)
                continue;
            low = glm::min(low, solid.center - solid.WorldExtents());
            high = glm::max(high, solid.center + solid.WorldExtents());
        }
        const Vec3 size = high - low;
        // Written as a negation so that NaN fails too. Without ground the bounds are still inside
        // out, and the size is negative.
        if (!(size.x > 0 && size.z > 0 && std::isfinite(size.x * size.z)))
            return false;
        // A ground of 200 by 200 gets cells of 200 / 400 = 0.5; up to 100 by 100 it keeps the
        // finest.
        cell = std::max(finestCell, std::sqrt(size.x * size.z) / mostCellsAcross);
        // Half a cell down puts the lowest ground, and levels whole cells above it, in the middle
        // of a voxel, where float error can't tip them into the next. The extra height on top
        // keeps what hangs low over the highest ground, as Recast clips to these bounds.
        low.y -= cellHeight / 2;
        high.y += walkerHeight;
        return true;
    }

    /// Recast knows small area numbers only; each distinct set of areas gets one.
    unsigned char AreaNumber(uint16_t areas) {
        if (areas == 0)
            return obstacleArea;
        // The number is the index in the list: sets 5, 2, 5 get 1, 2, 1.
        const auto known = std::ranges::find(areasByNumber, areas);
        if (known != areasByNumber.end())
            return static_cast<unsigned char>(known - areasByNumber.begin());
        if (areasByNumber.size() < obstacleArea)
            areasByNumber.push_back(areas);
        return static_cast<unsigned char>(areasByNumber.size() - 1);
    }

    bool Voxelize() {
        int width = 0;
        int depth = 0;
        rcCalcGridSize(&low.x, &high.x, cell, &width, &depth);
        rcHeightfield voxels;
        if (!rcCreateHeightfield(&context, voxels, width, depth, &low.x, &high.x, cell, cellHeight))
            return false;

        for (const NavGeometry::Piece& piece : geometry.pieces)
            Rasterize(piece, voxels);
        // Both filters must run before the compact field is built, because that takes over
        // walkable spans and leaves the rest behind.
        rcFilterLedgeSpans(&context, heightCells, climbCells, voxels);
        rcFilterWalkableLowHeightSpans(&context, heightCells, voxels);
        if (!rcBuildCompactHeightfield(&context, heightCells, climbCells, voxels, *field))
            return false;

        // Obstacles and insides go before the erosion, which eats inwards from unwalkable cells.
        // The other way round, walkers could come closer to an obstacle than their radius.
        std::replace(field->areas, field->areas + field->spanCount, obstacleArea, RC_NULL_AREA);
        for (const NavGeometry::Piece& piece : geometry.pieces)
            ClearInside(piece.solid);
        return rcErodeWalkableArea(&context, static_cast<int>(std::ceil(walkerRadius / cell)), *field);
    }

    void Rasterize(const NavGeometry::Piece& piece, rcHeightfield& voxels) {
        const unsigned char area = AreaNumber(piece.areas);
        ForEachQuad(piece.solid, [&](auto... corners) {
            const std::array quad{piece.solid.center + piece.solid.rotation * corners...};
            // The diagonals give a normal even where a quad narrows to a triangle. Comparing with
            // its length avoids a division, and a quad without area counts as unwalkable. Steep
            // faces are still rasterized, because they take up headroom.
            const Vec3 normal = glm::cross(quad[2] - quad[0], quad[3] - quad[1]);
            const unsigned char faceArea = normal.y > steepestSlopeCosine * glm::length(normal) ? area : RC_NULL_AREA;
            rcRasterizeTriangle(&context, &quad[0].x, &quad[1].x, &quad[2].x, faceArea, voxels, 1);
            rcRasterizeTriangle(&context, &quad[0].x, &quad[2].x, &quad[3].x, faceArea, voxels, 1);
        });
    }

    /// Only skins are rasterized, which would leave an island of ground inside every tall solid.
    void ClearInside(const Solid& solid) {
        const Vec3 extents = solid.WorldExtents();
        const Vec3Int last(field->width - 1, 0, field->height - 1);
        const Vec3Int from(glm::clamp((solid.center - extents - low) / cell, Vec3(), Vec3(last)));
        const Vec3Int to(glm::clamp((solid.center + extents - low) / cell, Vec3(), Vec3(last)));
        for (int z = from.z; z <= to.z; ++z) {
            for (int x = from.x; x <= to.x; ++x) {
                const rcCompactCell& column = field->cells[x + z * field->width];
                for (unsigned i = column.index; i < column.index + column.count; ++i) {
                    // Tested at knee height, not at the floor, so that a solid's own top stays and
                    // a kerb of 0.3 on level ground clears nothing, while a wall of 3 clears the
                    // floor inside it.
                    const Vec3 knee =
                        low + Vec3((x + 0.5f) * cell, field->spans[i].y * cellHeight + walkerClimb, (z + 0.5f) * cell);
                    if (knee.y < solid.center.y + extents.y && Solid::Sphere(knee, 0).Overlaps(solid))
                        field->areas[i] = RC_NULL_AREA;
                }
            }
        }
    }

    bool Polygonize() {
        // Both region sizes count cells: at the finest cell, 8 cover 0.5 square units and 400
        // cover 25.
        constexpr int smallestRegion = 8;
        constexpr int mergeRegionsBelow = 400;
        constexpr float contourErrorCells = 1.1f;
        constexpr float heightSampleCells = 8;
        const Owned<rcContourSet> contours{rcAllocContourSet(), rcFreeContourSet};
        // Regions grow from the distance field, so it comes first. Recast succeeds even without
        // contours, hence the explicit count.
        return rcBuildDistanceField(&context, *field) &&
               rcBuildRegions(&context, *field, 0, smallestRegion, mergeRegionsBelow) &&
               rcBuildContours(&context, *field, contourErrorCells, 0, *contours) && contours->nconts > 0 &&
               rcBuildPolyMesh(&context, *contours, mostPolygonCorners, *polygons) &&
               rcBuildPolyMeshDetail(&context, *polygons, *field, heightSampleCells * cell, cellHeight, *heights);
    }

    /// Voxels leave the mesh hovering a little; this drops vertices on to the solids so that feet touch the ground.
    void Settle(float* vertices, int count) const {
        // The probe starts one cell above the vertex, in case that lies just under the surface, so
        // the ground may be up to 0.1 above or 0.3 below. Each hit shortens the next sweep, which
        // leaves the highest ground under the probe. A vertex that finds none keeps its height.
        constexpr float reach = 4 * cellHeight;
        for (float* vertex = vertices; vertex != vertices + 3 * std::ptrdiff_t{count}; vertex += 3) {
            const Solid probe = Solid::Sphere(glm::make_vec3(vertex) + Vec3(0, cellHeight, 0), 0);
            float nearest = reach;
            for (const NavGeometry::Piece& piece : geometry.pieces) {
                const auto touch = piece.areas ? probe.Sweep({0, -1, 0}, nearest, piece.solid) : std::nullopt;
                if (touch && !touch->startedInside) {
                    nearest = touch->distance;
                    const Vec3 top = piece.solid.center + piece.solid.WorldExtents();
                    vertex[1] = std::abs(touch->point.y - top.y) < 1e-4f ? top.y : touch->point.y;
                }
            }
        }
    }

    std::unique_ptr<dtNavMesh> Assemble() {
        for (int i = 0; i < polygons->npolys; ++i)
            polygons->flags[i] = areasByNumber[polygons->areas[i]];
        // The polygons' own vertices are still whole voxel counts here, so they settle further
        // down, once Detour has turned them into positions.
        Settle(heights->verts, heights->nverts);

        std::vector<Vec3> linkEnds;
        std::vector<unsigned char> linkDirections;
        for (const NavGeometry::Link& link : geometry.links) {
            linkEnds.insert(linkEnds.end(), {link.start, link.end});
            linkDirections.push_back(link.bothWays ? DT_OFFMESH_CON_BIDIR : 0);
        }
        const std::vector<float> linkRadii(geometry.links.size(), linkReach);
        const std::vector<unsigned short> linkFlags(geometry.links.size(), navLinkFlag);
        const std::vector<unsigned char> linkAreas(geometry.links.size());

        dtNavMeshCreateParams params{};
        params.verts = polygons->verts;
        params.vertCount = polygons->nverts;
        params.polys = polygons->polys;
        params.polyFlags = polygons->flags;
        params.polyAreas = polygons->areas;
        params.polyCount = polygons->npolys;
        params.nvp = polygons->nvp;
        params.detailMeshes = heights->meshes;
        params.detailVerts = heights->verts;
        params.detailVertsCount = heights->nverts;
        params.detailTris = heights->tris;
        params.detailTriCount = heights->ntris;
        // Detour reads six floats for each link, start and then end, which two packed Vec3
        // provide.
        params.offMeshConVerts = reinterpret_cast<const float*>(linkEnds.data());
        params.offMeshConRad = linkRadii.data();
        params.offMeshConFlags = linkFlags.data();
        params.offMeshConAreas = linkAreas.data();
        params.offMeshConDir = linkDirections.data();
        params.offMeshConCount = static_cast<int>(geometry.links.size());
        rcVcopy(params.bmin, polygons->bmin);
        rcVcopy(params.bmax, polygons->bmax);
        params.walkableHeight = walkerHeight;
        params.walkableRadius = walkerRadius;
        params.walkableClimb = walkerClimb;
        params.cs = cell;
        params.ch = cellHeight;
        params.buildBvTree = true;

        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size))
            return nullptr;
        auto mesh = std::make_unique<dtNavMesh>();
        // The mesh takes over the data only when this succeeds; until then it is ours to free.
        if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
            dtFree(data);
            return nullptr;
        }
        // Detour's public getTile is the const one. The tile's vertices include the ends of links,
        // so those settle too.
        const dtMeshTile* tile = std::as_const(*mesh).getTile(0);
        Settle(tile->verts, tile->header->vertCount);
        return mesh;
    }

    const NavGeometry& geometry;
    // Inside out at first, so that the first walkable piece replaces both bounds.
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest()};
    float cell = finestCell;
    // Number 0 is Recast's unwalkable area, so its place is taken from the start.
    std::vector<uint16_t> areasByNumber{0};

    rcContext context{false};
    Owned<rcCompactHeightfield> field{rcAllocCompactHeightfield(), rcFreeCompactHeightfield};
    Owned<rcPolyMesh> polygons{rcAllocPolyMesh(), rcFreePolyMesh};
    Owned<rcPolyMeshDetail> heights{rcAllocPolyMeshDetail(), rcFreePolyMeshDetail};
};

}

std::unique_ptr<dtNavMesh> BakeNavMesh(const NavGeometry& geometry) {
    return Baker(geometry).Bake();
}

}
