#pragma once

#include "combat/customization/Customizations.h"
#include "core/logging/PavroDebugger.h"

namespace Engine {
class CapsuleCollider;
class SkinnedMeshRenderer;
}

namespace PavroKit::CharacterCustomization {

/// Dresses a skeleton: spawns one mesh for each category, and binds it to the character's own bones by name.
class CustomizableCharacter final : public Component {
    ENGINE_TYPE(CustomizableCharacter, Component);

public:
    /// Gives the spawned object; none when it is applied already, or has no template.
    Ref<SceneObject> ApplyMeshCustomization(const Ref<MeshCustomization>& customization);
    void RemoveMeshCustomization(std::string_view category, bool applyDefaultIfFound);
    void ApplyBaseCustomizations();

    /// With none for a template that has no skinned mesh.
    Event<Ref<Engine::SkinnedMeshRenderer>>& OnCustomizationApplied() { return onCustomizationApplied; }

protected:
    void OnCreated() override;

private:
    using BonesByName = std::unordered_map<std::string, Ref<SceneObject>>;

    struct CategoryState {
        Ref<MeshCustomization> base;
        Ref<MeshCustomization> applied;
        /// The mesh, and the bone chains that came with it.
        std::vector<Ref<SceneObject>> objects;

        void Clear();
    };

    BonesByName AttachExtraBones(const MeshCustomization& customization, const SceneObject& spawned,
                                 CategoryState& category) const;
    std::vector<Ref<SceneObject>> FindBones(const MeshCustomization& customization,
                                            const BonesByName& extraBones) const;
    /// Logs an error and gives none for a name that neither the skeleton nor the extra bones have.
    Ref<SceneObject> FindBone(const std::string& name, const MeshCustomization& customization,
                              const BonesByName& extraBones = {}) const;
    void Log(std::string_view message, LogType logType) const;

    Ref<SceneObject> rootBone;
    /// What a category falls back to; at most one for each.
    std::vector<Ref<MeshCustomization>> baseMeshCustomizattions;
    std::vector<Ref<Engine::CapsuleCollider>> clothBoneColliders;
    bool applyBaseCustomizationsOnAwake = true;
    Event<Ref<Engine::SkinnedMeshRenderer>> onCustomizationApplied;

    BonesByName bones;
    std::map<std::string, CategoryState, std::less<>> categories;
};

}
