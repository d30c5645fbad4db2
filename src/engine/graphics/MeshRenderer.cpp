/*
 * Decides which material each index is drawn with: the renderer's own copy if there is one, else
 * the shared entry, else the default. The copies stand at the same indices as the shared
 * materials, but their list grows on demand and may be shorter, so reading it needs a check of its
 * size. A skinned renderer changes only the placement.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/loop/Global.h"

namespace Engine {

ENGINE_DESCRIBE(MeshRenderer) {
    ENGINE_FIELD(mesh);
    ENGINE_FIELD(material);
    ENGINE_FIELD(moreMaterials);
    ENGINE_FIELD(castsShadows);
}

std::vector<Ref<Material>> MeshRenderer::Materials() {
    std::vector<Ref<Engine::Material>> all;
    all.reserve(MaterialCount());
    for (int index = 0; index < MaterialCount(); ++index)
        all.push_back(OwnMaterial(index));
    return all;
}

const Ref<Material>& MeshRenderer::SharedMaterial(int index) const {
    const Ref<Engine::Material>& shared = index == 0 ? material : moreMaterials.at(index - 1);
    return shared ? shared : Engine::Material::Default();
}

void MeshRenderer::SetSharedMaterial(Ref<Engine::Material> first) {
    material = std::move(first);
    // The old copy would otherwise go on hiding the new material.
    if (!ownMaterials.empty())
        ownMaterials.front() = nullptr;
}

void MeshRenderer::AddMaterial(Ref<Engine::Material> added) {
    moreMaterials.push_back(std::move(added));
}

void MeshRenderer::RemoveMaterial(const Ref<Engine::Material>& removed) {
    const Ref<Engine::Material> wanted = removed; // The argument may be an entry of these very lists.
    // Brings both lists to the same length, so that they can be erased from in parallel.
    ownMaterials.resize(MaterialCount());
    // Runs backwards, so that erasing shifts only entries already checked, and stops before 0,
    // which keeps the first material.
    for (int index = MaterialCount() - 1; index > 0; --index) {
        // A null `wanted` is compared with the shared entries alone, since it would also match
        // each index that has no copy yet.
        if (moreMaterials[index - 1] == wanted || (wanted && ownMaterials[index] == wanted)) {
            moreMaterials.erase(moreMaterials.begin() + index - 1);
            ownMaterials.erase(ownMaterials.begin() + index);
        }
    }
}

const Material& MeshRenderer::DrawnMaterial(int index) const {
    return index < std::ssize(ownMaterials) && ownMaterials[index] ? *ownMaterials[index] : *SharedMaterial(index);
}

void MeshRenderer::OnEnabled() {
    Global<Roster<MeshRenderer>>().Add(*this, place);
}

Ref<Material> MeshRenderer::OwnMaterial(int index) {
    const Ref<Engine::Material>& shared = SharedMaterial(index);
    if (shared->IsOutline())
        return shared;

    ownMaterials.resize(MaterialCount());
    Ref<Engine::Material>& own = ownMaterials[index];
    if (!own || own->IsBeingDestroyed()) {
        own = Clone(shared);
        own->SetName(shared->Name() + " (Instance)");
    }
    return own;
}

ENGINE_DESCRIBE(SkinnedMeshRenderer) {
    ENGINE_FIELD(rootBone);
    ENGINE_FIELD(bones);
}

Mat4 SkinnedMeshRenderer::Placement() const {
    const SceneObject& object = *Owner();
    if (!rootBone)
        return object.WorldMatrix();
    // The object's own parents are left out: its local transform is applied directly under the
    // bone.
    return rootBone->WorldMatrix() * Math::Compose(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
}

}
