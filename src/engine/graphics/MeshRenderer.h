#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Roster.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Holds a mesh and draws it: `!Engine::MeshRenderer {mesh: Capsule, material: {color: "#f80"}}`.
/// Each material paints the submesh of its index, and those beyond the last submesh paint that one again.
class MeshRenderer : public Component {
    ENGINE_TYPE(MeshRenderer, Component);

public:
    const Ref<Mesh>& SharedMesh() const { return mesh; }
    void SetMesh(Ref<Mesh> newMesh) { mesh = std::move(newMesh); }

    /// This renderer's own copies, made on first read, so that a change to them reaches no other object. A copy that is
    /// destroyed gives way to the shared material again. Outline materials are not copied.
    Ref<Engine::Material> Material() { return OwnMaterial(0); }
    std::vector<Ref<Engine::Material>> Materials();

    /// The materials as they were authored or set; there is always a first.
    int MaterialCount() const { return 1 + static_cast<int>(moreMaterials.size()); }
    const Ref<Engine::Material>& SharedMaterial(int index = 0) const;
    void SetSharedMaterial(Ref<Engine::Material> first);

    void AddMaterial(Ref<Engine::Material> added);
    /// Takes a material that was added, or its copy, off the list.
    void RemoveMaterial(const Ref<Engine::Material>& removed);

    /// The material that an index is drawn with right now.
    const Engine::Material& DrawnMaterial(int index) const;

    bool CastsShadows() const { return castsShadows; }
    void SetCastsShadows(bool casts) { castsShadows = casts; }

    /// From the mesh's space to the world.
    virtual Mat4 Placement() const { return Owner()->WorldMatrix(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override { place.Leave(); }

private:
    Ref<Engine::Material> OwnMaterial(int index);

    Ref<Mesh> mesh;
    Ref<Engine::Material> material;
    std::vector<Ref<Engine::Material>> moreMaterials;
    bool castsShadows = true;

    std::vector<Ref<Engine::Material>> ownMaterials;
    RosterPlace place;
};

/// A mesh that is bound to bones. It keeps them all, but moves as one piece: with a root bone, it is drawn as if its
/// object were a child of that bone.
class SkinnedMeshRenderer final : public MeshRenderer {
    ENGINE_TYPE(SkinnedMeshRenderer, MeshRenderer);

public:
    const Ref<SceneObject>& RootBone() const { return rootBone; }
    void SetRootBone(Ref<SceneObject> bone) { rootBone = std::move(bone); }

    const std::vector<Ref<SceneObject>>& Bones() const { return bones; }
    void SetBones(std::vector<Ref<SceneObject>> newBones) { bones = std::move(newBones); }

    Mat4 Placement() const override;

private:
    Ref<SceneObject> rootBone;
    std::vector<Ref<SceneObject>> bones;
};

}
