#pragma once

#include "engine/graphics/Roster.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vectors.h"

namespace Engine {

/// In the overlay, positions are screen pixels from the bottom left; in the world they are world positions.
struct DrawVertex {
    Vec3 position;
    Vec2 uv; ///< (0, 0) is the top left of the texture.
    Color color{1, 1, 1, 1};
};

enum class BlendMode { Alpha, Additive };

/// Screen pixels, from the bottom left, outside which nothing is drawn.
struct ClipArea {
    Vec2 min;
    Vec2 max;

    bool operator==(const ClipArea&) const = default;
};

/// How triangles are painted: unlit, from both sides, the texture times the vertex colour.
struct DrawStyle {
    const Texture* texture = nullptr; ///< None paints plain colour. It must live until the frame is drawn.
    BlendMode blend = BlendMode::Alpha;
    std::optional<ClipArea> clip;
    bool depthTested = true; ///< In the world: whether solid meshes in front hide it.

    /// For distance fields: how far the outline reaches beyond the edge, in the field's own range (0 to 0.5).
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1}; ///< Fades with the alpha of the vertices.

    bool operator==(const DrawStyle&) const = default;
};

/// See-through triangles on their way to the renderer. They are added in groups; groups are drawn by rising sorting
/// order, then from far to near, then as they were added, and neighbours of one style share a draw call.
class DrawList {
public:
    struct Batch {
        DrawStyle style;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        bool backdrop = false; ///< Of a negative sorting order, which in the world lies under see-through meshes.
    };

    /// Starts a group (a canvas, a particle system, a world label), whose triangles stay in the order given.
    void BeginGroup(int sortingOrder, float distance = 0);

    /// The corners go round the quad, in either direction.
    void AddQuad(const DrawStyle& style, const std::array<DrawVertex, 4>& corners);

    /// `indices` count from the first of `vertices`, three to a triangle.
    void AddTriangles(const DrawStyle& style, std::span<const DrawVertex> vertices,
                      std::span<const std::uint32_t> indices);

    /// Empties the list and keeps its memory.
    void Clear();

    /// Puts what was added in drawing order, for `Indices` and `Batches`.
    void Finish();

    std::span<const DrawVertex> Vertices() const { return vertices; }
    std::span<const std::uint32_t> Indices() const { return sortedIndices; }
    std::span<const Batch> Batches() const { return batches; }

private:
    struct Place {
        int sortingOrder = 0;
        float nearness = 0;

        auto operator<=>(const Place&) const = default;
    };

    struct Run {
        Place place;
        Batch batch;
    };

    Place place;
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> addedIndices;
    std::vector<Run> runs;
    std::vector<std::uint32_t> sortedIndices;
    std::vector<Batch> batches;
};

/// What one camera sees, for those who draw into it.
struct View {
    Vec3 position;
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    std::uint32_t layers = ~0u;

    bool Shows(int layer) const { return (layers >> layer & 1) != 0; }

    /// How far ahead of the camera a point lies: the distance for `DrawList::BeginGroup`.
    float DistanceTo(Vec3 point) const { return glm::dot(point - position, forward); }
};

/// Something that adds triangles to every drawn frame. A component inherits it beside `Component`, and calls
/// `SetDrawn(true)` when enabled and `SetDrawn(false)` when disabled. Nothing is drawn in a headless run, so drawing
/// must not change the game.
class Drawable {
public:
    /// Called once for each camera; skip it unless `view.Shows(layer)`.
    virtual void DrawInWorld(DrawList& /*list*/, const View& /*view*/) {}

    /// Called once, for the overlay that covers what all cameras drew.
    virtual void DrawOnScreen(DrawList& /*list*/) {}

    /// Fill `list` afresh from everything that is drawn, and finish it.
    static void CollectWorld(DrawList& list, const View& view);
    static void CollectScreen(DrawList& list);

protected:
    ~Drawable() = default;

    void SetDrawn(bool drawn);

private:
    RosterPlace place;
};

}
