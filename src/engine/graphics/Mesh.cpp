/*
 * Keeps a mesh's fine geometry, its simpler forms and its bounds in step. Changes of shape go
 * through `Reshape`, which drops the simpler forms and takes a new revision, and new vertices also
 * renew the bounds. Primitives are built in all three finenesses at once, and those asked for by
 * description are looked up in a shared list first.
 */
#include "engine/graphics/Mesh.h"

#include "engine/graphics/Revision.h"
#include "engine/loop/Global.h"
#include "engine/loop/Log.h"

namespace Engine {

namespace {

struct SharedPrimitives {
    std::vector<Ref<Mesh>> meshes;
};

bool AllBelow(std::span<const int> indices, int count) {
    return std::ranges::all_of(indices, [count](int index) { return index >= 0 && index < count; });
}

}

ENGINE_DESCRIBE(Mesh) {
    ENGINE_FIELD(primitive);
    type.OnFilled([](Mesh& self) { self.BuildPrimitive(); });
}

void Codec<Ref<Mesh>>::Read(Ref<Mesh>& mesh, const ContentNode& node, ContentReader& reader) {
    // A single word counts as a primitive if it names a shape, and a mapping if it carries no
    // kind; anything else is read as a reference to a mesh.
    const bool isPrimitive = node.IsScalar() ? Detail::NamesOf<Shape>().Find(node.Text()).has_value()
                                             : node.IsMapping() && node.Kind().empty();
    if (!isPrimitive)
        return reader.ReadReference(mesh.Erased(), node, Detail::Want<Mesh>());

    Primitive primitive;
    reader.Read(primitive, node);
    mesh = Mesh::Of(primitive);
}

Ref<Mesh> Mesh::Of(const Primitive& primitive) {
    auto& meshes = Global<SharedPrimitives>().meshes;
    for (const Ref<Mesh>& mesh : meshes)
        if (mesh && mesh->primitive == primitive)
            return mesh;

    const Ref<Mesh> mesh = meshes.emplace_back(CreateAsset<Mesh>(EnumName(primitive.shape)));
    mesh->primitive = primitive;
    // The shape has to be assigned first, since the build reads it.
    mesh->BuildPrimitive();
    return mesh;
}

void Mesh::Clear() {
    // Emptied in place, because a mesh that is refilled in every frame should keep its memory.
    SetVertices({});
    // By now the submeshes are empty too: with no vertices, no index passes the check in
    // `SetVertices`.
    SetNormals({});
    SetSubmeshCount(1);
    for (std::vector<Vec3>& channel : fine.textureCoordinates)
        channel.clear();
}

void Mesh::SetVertices(std::span<const Vec3> vertices) {
    Reshape().vertices.assign(vertices.begin(), vertices.end());
    // One bad index empties its whole submesh: with three vertices left, {0, 1, 2, 0, 2, 3} goes
    // entirely, because 3 is not below 3.
    for (std::vector<int>& submesh : fine.submeshes)
        if (!AllBelow(submesh, VertexCount()))
            submesh.clear();
    MeasureBounds();
}

void Mesh::SetNormals(std::span<const Vec3> normals) {
    Reshape().normals.assign(normals.begin(), normals.end());
}

void Mesh::SetTextureCoordinates(int channel, std::span<const Vec3> coordinates) {
    fine.textureCoordinates.at(channel).assign(coordinates.begin(), coordinates.end());
    fine.revision = NextRevision();
    // The simpler forms would still show the old coordinates of channel 0.
    if (channel == 0)
        simpler.reset();
}

void Mesh::SetTextureCoordinates(int channel, std::span<const Vec2> coordinates) {
    // The empty call checks the channel, clears it and takes the new revision, so the loop may
    // index without a check.
    SetTextureCoordinates(channel, std::span<const Vec3>());
    for (const Vec2& coordinate : coordinates)
        fine.textureCoordinates[channel].emplace_back(coordinate, 0);
}

void Mesh::SetSubmeshCount(int count) {
    Reshape().submeshes.resize(std::max(count, 1));
}

std::vector<int> Mesh::Triangles() const {
    std::vector<int> all;
    for (const std::vector<int>& submesh : fine.submeshes)
        all.insert(all.end(), submesh.begin(), submesh.end());
    return all;
}

void Mesh::SetTriangles(std::span<const int> indices, int submesh) {
    // Checked before `Reshape`, so that refused triangles leave the mesh, its revision and its
    // simpler forms as they were.
    if (indices.size() % 3 != 0 || !AllBelow(indices, VertexCount()))
        return Log::Error("A mesh was given triangles that do not fit its vertices.", this);
    Reshape().submeshes.at(submesh).assign(indices.begin(), indices.end());
}

void Mesh::BuildPrimitive() {
    fine = primitive.Build(Primitive::Fineness::Fine);
    simpler = SimplerForms{primitive.Build(Primitive::Fineness::Coarse), primitive.Build(Primitive::Fineness::Crude)};
    MeasureBounds();
}

Geometry& Mesh::Reshape() {
    simpler.reset();
    fine.revision = NextRevision();
    return fine;
}

void Mesh::MeasureBounds() {
    // Starts at a vertex, because a box begun at the origin would include it even for a mesh that
    // lies far away.
    bounds = {fine.vertices.empty() ? Vec3() : fine.vertices.front()};
    for (const Vec3& vertex : fine.vertices)
        bounds.Encapsulate(vertex);
}

}
