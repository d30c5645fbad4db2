/*
 * Draws an outline with two extra materials on a set of renderers, and writes smoothed normals
 * into a texture channel of their meshes. Creation copies the materials and prepares the meshes,
 * enabling adds the materials at the end of the frame, and disabling takes them off again. The
 * setters only raise a flag, which the next frame update turns into material properties. An
 * outline that lacks either material is inert and skips the work on materials. A global set
 * records the prepared meshes, so that outlines which share one do not prepare it twice.
 */
#include "presentation/outline/PavroOutline.h"

#include "core/logging/PavroDebugger.h"
#include "core/utilities/Annotations.h"
#include "engine/content/Resources.h"
#include "engine/graphics/MeshRenderer.h"

namespace PavroKit {

using Engine::CompareFunction;
using Engine::Material;
using Engine::Mesh;
using Engine::MeshRenderer;

namespace {

constexpr int normalChannel = Engine::Geometry::OutlineNormalChannel;

struct State {
    /// A mesh that many objects share is prepared once.
    std::unordered_set<Ref<Mesh>> registeredMeshes;
};

struct DepthTests {
    CompareFunction mask;
    CompareFunction fill;
};

// The modes differ in these comparisons. With OutlineHidden the fill passes only where it lies
// behind what the depth buffer holds, with OutlineVisible only where it does not. OutlineAll takes
// the default branch.
DepthTests DepthTestsOf(PavroOutline::Mode mode) {
    using enum CompareFunction;
    using enum PavroOutline::Mode;
    switch (mode) {
    case OutlineVisible: return {Always, LessOrEqual};
    case OutlineHidden: return {Always, Greater};
    case OutlineAndSilhouette: return {LessOrEqual, Always};
    case SilhouetteOnly: return {LessOrEqual, Greater};
    default: return {Always, Always};
    }
}

void LogError(std::string_view message, const Component& outline) {
    PavroDebugger::Log("Pavro Outline", message, LogType::Error, &outline);
}

// Returns none after logging an error when the material cannot be loaded, which makes the outline
// inert.
Ref<Material> CopyMaterial(std::string_view name, const Component& outline) {
    const std::string path = fmt::format("Materials/{}", name);
    const auto original = Engine::Resources::Load<Material>(path);
    if (!original) {
        LogError(fmt::format("There is no material '{}', the outline will not work.", path), outline);
        return nullptr;
    }
    // Each outline writes its own colour, width and depth tests, which would reach every user of
    // the original if it were not copied.
    const Ref<Material> copy = Engine::Clone(original);
    copy->SetName(fmt::format("{} (Instance)", name));
    return copy;
}

bool IsSkinned(const Ref<MeshRenderer>& renderer) {
    return static_cast<bool>(renderer.As<Engine::SkinnedMeshRenderer>());
}

/// Gives all vertices at one position the same normal.
std::vector<Vec3> SmoothNormals(const Mesh& mesh) {
    std::vector<Vec3> normals(mesh.Normals().begin(), mesh.Normals().end());
    // A mesh may have fewer normals than vertices. Padding the list keeps each index below valid
    // for both.
    normals.resize(mesh.VertexCount());

    struct Group {
        Vec3 sum;
        int count = 0;
    };
    // The key is the exact position, so vertices that are even slightly apart stay in separate
    // groups.
    std::map<std::array<float, 3>, Group> groups;
    const auto groupOf = [&](std::size_t vertex) -> Group& {
        const Vec3& position = mesh.Vertices()[vertex];
        return groups[{position.x, position.y, position.z}];
    };

    for (std::size_t i = 0; i < normals.size(); ++i) {
        Group& group = groupOf(i);
        group.sum += normals[i];
        ++group.count;
    }
    // Normalizing the sum gives the direction of the average without a division. At a cube's
    // corner (1,0,0), (0,1,0) and (0,0,1) add up to (1,1,1), so all three vertices get about
    // (0.58,0.58,0.58). A vertex alone at its position keeps its normal as it was.
    for (std::size_t i = 0; i < normals.size(); ++i)
        if (const Group& group = groupOf(i); group.count > 1)
            normals[i] = Math::Normalized(group.sum);
    return normals;
}

/// Materials beyond the last submesh paint that one again, so the outline's need a last one that is the whole mesh.
void CombineSubmeshes(Mesh& mesh, const MeshRenderer& renderer) {
    // A single submesh is the whole mesh already. With more submeshes than materials, the added
    // materials would first fall to submeshes that have none, so the mesh is left alone.
    const int count = mesh.SubmeshCount();
    if (count == 1 || count > renderer.MaterialCount())
        return;
    // With 3 submeshes and 3 materials the count becomes 4, and submesh 3 receives all the
    // triangles. The count has to grow first, as that index does not exist before.
    mesh.SetSubmeshCount(count + 1);
    mesh.SetTriangles(mesh.Triangles(), count);
}

}

ENGINE_DESCRIBE(ListVector3) {
    ENGINE_FIELD(data);
    type.ShortForm("data");
}

ENGINE_DESCRIBE(PavroOutline) {
    ENGINE_FIELD(outlineMode);
    ENGINE_FIELD(outlineColor);
    ENGINE_FIELD(outlineWidth);
    ENGINE_FIELD(alwaysUpdate);
    ENGINE_FIELD(renderers);
    ENGINE_FIELD(meshFilters);
    ENGINE_FIELD(bakeKeys);
    ENGINE_FIELD(bakeValues);
    ENGINE_METHOD(SetOutlineMode);
    ENGINE_METHOD(SetOutlineColor);
    ENGINE_METHOD(SetOutlineWidth);
    type.Annotate(FloatRangeMinMaxAttribute{0, 10}, "outlineWidth");
}

void PavroOutline::SetOutlineMode(Mode mode) {
    outlineMode = mode;
    needsUpdate = true;
}

void PavroOutline::SetOutlineColor(Color color) {
    outlineColor = color;
    needsUpdate = true;
}

void PavroOutline::SetOutlineWidth(float width) {
    outlineWidth = width;
    needsUpdate = true;
}

void PavroOutline::FetchReferences() {
    renderers = Owner()->GetComponentsInChildren<MeshRenderer>();
    meshFilters = renderers;
    // Skinned renderers are blanked rather than removed, because LoadSmoothNormals uses one index
    // for both lists.
    std::ranges::replace_if(meshFilters, IsSkinned, Ref<MeshRenderer>());
    Bake();
}

void PavroOutline::Bake() {
    bakeKeys.clear();
    bakeValues.clear();
    for (const Ref<MeshRenderer>& holder : meshFilters) {
        // Keys and values are filled in step, with one entry for each mesh however many renderers
        // share it.
        if (!holder || !holder->SharedMesh() || std::ranges::count(bakeKeys, holder->SharedMesh()) > 0)
            continue;
        bakeKeys.push_back(holder->SharedMesh());
        bakeValues.push_back({SmoothNormals(*holder->SharedMesh())});
    }
}

void PavroOutline::OnCreated() {
    if (renderers.empty())
        return LogError("There are no renderers, the outline will not work.", *this);
    // Of several outlines on one object, only the one that this lookup returns gets materials. The
    // others stay inert.
    if (GetComponent<PavroOutline>() != this)
        return LogError(fmt::format("'{}' has an outline already.", Name()), *this);

    outlineMaskMaterial = CopyMaterial("OutlineMask", *this);
    outlineFillMaterial = CopyMaterial("OutlineFill", *this);
    LoadSmoothNormals();
    needsUpdate = true;
}

void PavroOutline::OnEnabled() {
    if (!IsInert())
        addingMaterials = StartRoutine(AddingMaterials());
}

void PavroOutline::FrameUpdate() {
    // The exchange stands first so that the flag is cleared on each frame, even if alwaysUpdate is
    // set.
    if ((std::exchange(needsUpdate, false) || alwaysUpdate) && !IsInert())
        UpdateMaterialProperties();
}

void PavroOutline::OnDisabled() {
    // Without this, an outline that is disabled before the end of the frame would still have its
    // materials added afterwards.
    addingMaterials.Stop();
    if (IsInert())
        return;
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (renderer) {
            renderer->RemoveMaterial(outlineMaskMaterial);
            renderer->RemoveMaterial(outlineFillMaterial);
        }
    }
}

void PavroOutline::OnDestroyed() {
    // Only the meshes that this outline registered itself are released, not those that another one
    // prepared.
    for (const Ref<Mesh>& mesh : tempRegisteredMeshes)
        Engine::Global<State>().registeredMeshes.erase(mesh);
    Engine::Destroy(outlineMaskMaterial);
    Engine::Destroy(outlineFillMaterial);
}

void PavroOutline::LoadSmoothNormals() {
    for (std::size_t i = 0; i < meshFilters.size(); ++i) {
        if (!meshFilters[i] || !Register(meshFilters[i]->SharedMesh()))
            continue;
        const Ref<Mesh>& mesh = meshFilters[i]->SharedMesh();
        // For a mesh that was not baked this equals the size of bakeKeys, so isBaked is false and
        // the normals are computed now. The second check covers a list of values shorter than the
        // keys.
        const std::size_t baked = std::ranges::find(bakeKeys, mesh) - bakeKeys.begin();
        const bool isBaked = baked < bakeKeys.size() && baked < bakeValues.size();
        mesh->SetTextureCoordinates(normalChannel, isBaked ? bakeValues[baked].data : SmoothNormals(*mesh));
        if (i < renderers.size() && renderers[i])
            CombineSubmeshes(*mesh, *renderers[i]);
    }

    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (!IsSkinned(renderer) || !Register(renderer->SharedMesh()))
            continue;
        Mesh& mesh = *renderer->SharedMesh();
        // Skinned meshes get default values in the channel instead of smoothed normals.
        mesh.SetTextureCoordinates(normalChannel, std::vector<Vec2>(mesh.VertexCount()));
        CombineSubmeshes(mesh, *renderer);
    }
}

bool PavroOutline::Register(const Ref<Mesh>& mesh) {
    // The insertion is both test and claim. It also fails when this outline meets a mesh for the
    // second time, so two of its renderers can share one.
    if (!mesh || !Engine::Global<State>().registeredMeshes.insert(mesh).second)
        return false;
    tempRegisteredMeshes.push_back(mesh);
    return true;
}

Routine PavroOutline::AddingMaterials() {
    co_await Engine::EndOfFrame();
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (renderer) {
            renderer->AddMaterial(outlineMaskMaterial);
            renderer->AddMaterial(outlineFillMaterial);
        }
    }
}

// Needs both materials, which FrameUpdate makes sure of through IsInert.
void PavroOutline::UpdateMaterialProperties() const {
    const DepthTests tests = DepthTestsOf(outlineMode);
    outlineFillMaterial->SetColor("_OutlineColor", outlineColor);
    outlineMaskMaterial->SetFloat("_ZTest", static_cast<float>(tests.mask));
    outlineFillMaterial->SetFloat("_ZTest", static_cast<float>(tests.fill));
    // A width of 0 leaves the silhouette without a rim around it.
    outlineFillMaterial->SetFloat("_OutlineWidth", outlineMode == Mode::SilhouetteOnly ? 0 : outlineWidth);
}

}
