#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Geometry.h"

namespace Engine {

/// How a fragment's depth must compare with what is already drawn. Materials hold these numbers in "_ZTest".
enum class CompareFunction { Never = 1, Less, Equal, LessOrEqual, Greater, NotEqual, GreaterOrEqual, Always };

enum class Shading {
    Lit,
    Unlit,
    OutlineMask, ///< Paints nothing, and keeps outline fills out of what it covers.
    OutlineFill, ///< Paints the mesh in the outline colour, swollen by the outline width.
};

/// What all the instances of one draw call share.
struct MeshStyle {
    const Geometry* geometry = nullptr;
    int submesh = 0;
    const Texture* texture = nullptr;
    Vec2 tiling{1, 1};
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Alpha;
    CompareFunction depthTest = CompareFunction::LessOrEqual;
    bool mirrored = false; ///< A negative scale turns the triangles inside out.

    bool operator==(const MeshStyle&) const = default;
};

/// What each instance has of its own, so that differently coloured objects still share a draw call.
struct MeshInstance {
    std::array<Vec4, 3> placement; ///< The first three rows of the local-to-world matrix.
    Color color;
    Color overlay; ///< Covers the lit colour by its alpha.
    Vec3 emission;
    float glossOrWidth = 0; ///< The strength of the highlight; for an outline fill, its width.
};

struct MeshBatch {
    MeshStyle style;
    std::vector<MeshInstance> instances;
};

/// The instanced draw calls of one pass. It keeps its memory from frame to frame.
class MeshBatches {
public:
    /// Joins any batch of the same style.
    void Add(const MeshStyle& style, const MeshInstance& instance) { AddFrom(0, style, instance); }

    /// Joins only the last batch, so that instances are drawn in the order given.
    void Append(const MeshStyle& style, const MeshInstance& instance) {
        AddFrom(count > 0 ? count - 1 : 0, style, instance);
    }

    void Clear() { count = 0; }

    std::span<const MeshBatch> All() const { return {batches.data(), count}; }

private:
    void AddFrom(std::size_t index, const MeshStyle& style, const MeshInstance& instance) {
        while (index < count && batches[index].style != style)
            ++index;
        if (index == count) {
            if (count++ == batches.size())
                batches.emplace_back();
            batches[index].style = style;
            batches[index].instances.clear();
        }
        batches[index].instances.push_back(instance);
    }

    std::vector<MeshBatch> batches;
    std::size_t count = 0;
};

}
