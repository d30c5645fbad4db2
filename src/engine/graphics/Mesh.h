#pragma once

#include "engine/content/DataAsset.h"
#include "engine/graphics/Primitives.h"
#include "engine/math/Geometry.h"

namespace Engine {

/// Triangles to draw: a primitive shape, or whatever code fills in. A new one (`CreateAsset<Mesh>()`) is empty.
/// A triangle is seen from the side on which its corners run clockwise.
class Mesh final : public DataAsset {
    ENGINE_TYPE(Mesh, DataAsset);

public:
    /// The one mesh of that shape and those measures, so that all who use it share their draw calls.
    static Ref<Mesh> Of(const Primitive& primitive);

    void Clear();

    int VertexCount() const { return static_cast<int>(fine.vertices.size()); }
    std::span<const Vec3> Vertices() const { return fine.vertices; }
    /// Drops the submeshes' triangles if they use a vertex that is gone.
    void SetVertices(std::span<const Vec3> vertices);

    /// Where there are none, the mesh is lit as if it faced up.
    std::span<const Vec3> Normals() const { return fine.normals; }
    void SetNormals(std::span<const Vec3> normals);

    /// Channels 0 to 3. Two-dimensional coordinates read back with a z of 0.
    std::span<const Vec3> TextureCoordinates(int channel) const { return fine.textureCoordinates.at(channel); }
    void SetTextureCoordinates(int channel, std::span<const Vec3> coordinates);
    void SetTextureCoordinates(int channel, std::span<const Vec2> coordinates);

    /// At least 1.
    int SubmeshCount() const { return static_cast<int>(fine.submeshes.size()); }
    void SetSubmeshCount(int count);

    /// The triangles of all submeshes, three vertex indices each.
    std::vector<int> Triangles() const;
    std::span<const int> Triangles(int submesh) const { return fine.submeshes.at(submesh); }
    /// Set the vertices first: indices that name no vertex are refused with an error.
    void SetTriangles(std::span<const int> indices, int submesh = 0);

    const Bounds& LocalBounds() const { return bounds; }

    /// Only a primitive whose shape is untouched has simpler forms.
    const Geometry& GeometryAt(Primitive::Fineness fineness) const {
        if (fineness == Primitive::Fineness::Fine || !simpler)
            return fine;
        return fineness == Primitive::Fineness::Coarse ? simpler->coarse : simpler->crude;
    }

private:
    struct SimplerForms {
        Geometry coarse;
        Geometry crude;
    };

    void BuildPrimitive();
    Geometry& Reshape();
    void MeasureBounds();

    Primitive primitive;

    Geometry fine;
    std::optional<SimplerForms> simpler;
    Bounds bounds;
};

/// Besides the path of a mesh asset, content may write a primitive: `Capsule`, `{shape: RoundedBox, size: [2, 1, 1]}`.
template <>
struct Codec<Ref<Mesh>> {
    static void Read(Ref<Mesh>& mesh, const ContentNode& node, ContentReader& reader);
};

}
