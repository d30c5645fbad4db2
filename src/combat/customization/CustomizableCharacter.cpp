/*
 * Dresses a character by swapping whole meshes, one for each category, and ties every spawned mesh
 * to the skeleton by bone name. Creation indexes the hierarchy under the root bone, then records
 * the base customizations and, if so set, applies them. Applying one empties its category, clones
 * the template, moves extra bone chains from the clone onto the skeleton and hands the resolved
 * bones to the renderer. The index must be filled before anything is applied, because the lookups
 * read it and nothing refreshes it later.
 */
#include "combat/customization/CustomizableCharacter.h"

#include "core/utilities/KHelper.h"
#include "engine/graphics/Cloth.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"

namespace PavroKit::CharacterCustomization {

ENGINE_DESCRIBE(CustomizableCharacter) {
    ENGINE_FIELD(rootBone);
    ENGINE_FIELD(baseMeshCustomizattions);
    ENGINE_FIELD(clothBoneColliders);
    ENGINE_FIELD(applyBaseCustomizationsOnAwake);
    ENGINE_FIELD(onCustomizationApplied);
    ENGINE_METHOD(ApplyMeshCustomization);
    ENGINE_METHOD(ApplyBaseCustomizations);
}

Ref<SceneObject> CustomizableCharacter::ApplyMeshCustomization(const Ref<MeshCustomization>& customization) {
    if (!customization)
        return nullptr;

    // Creates the state of a category on first use, so a category works without a base
    // customization.
    CategoryState& category = categories[customization->Category()];
    if (category.applied == customization) {
        Log(fmt::format("This customization is already applied ({}), no need to apply it again.",
                        customization->Name()),
            LogType::Verbose);
        return nullptr;
    }

    category.Clear();
    // Recorded before the template is checked, so a customization without one still counts as
    // applied: it leaves the category empty, and applying it again ends at the check above.
    category.applied = customization;
    if (!customization->CustomizationTemplate())
        return nullptr;

    const Ref<SceneObject> spawned = Engine::Clone(customization->CustomizationTemplate(), Owner());
    category.objects.push_back(spawned);

    // The inner call runs first: the chains leave the clone, and their bones are known by the time
    // the mesh's bone names are resolved.
    auto meshBones = FindBones(*customization, AttachExtraBones(*customization, *spawned, category));
    const auto renderer = spawned->GetComponent<Engine::SkinnedMeshRenderer>();
    if (renderer) {
        // No extra bones are passed here, so the root bone has to be in the character's own
        // skeleton.
        renderer->SetRootBone(FindBone(customization->RootBoneName(), *customization));
        renderer->SetBones(std::move(meshBones));
    }

    if (const auto cloth = spawned->GetComponent<Engine::Cloth>()) {
        cloth->SetCapsuleColliders(clothBoneColliders);
        cloth->SetEnabled(true);
    }

    // Not reached for a customization without a template, so listeners hear nothing when a
    // category is merely emptied.
    onCustomizationApplied.Raise(renderer);
    return spawned;
}

void CustomizableCharacter::RemoveMeshCustomization(std::string_view category, bool applyDefaultIfFound) {
    const auto found = categories.find(category);
    if (found == categories.end())
        return;

    // Clearing also resets `applied`. Otherwise, when the base itself is what gets removed,
    // applying it again would be refused as a repeat. A category without a base passes null, which
    // is ignored.
    found->second.Clear();
    if (applyDefaultIfFound)
        ApplyMeshCustomization(found->second.base);
}

void CustomizableCharacter::ApplyBaseCustomizations() {
    for (const Ref<MeshCustomization>& customization : baseMeshCustomizattions)
        ApplyMeshCustomization(customization);
}

void CustomizableCharacter::OnCreated() {
    // Without a root bone the rest still runs on an empty index: names then resolve only among the
    // extra bones, and each miss is logged.
    if (rootBone)
        KHelper::FillDictionaryWithHierarchy(rootBone, bones);
    else
        Log("It has no root bone.", LogType::Error);

    for (const Ref<MeshCustomization>& customization : baseMeshCustomizattions) {
        if (!customization)
            continue;

        // The first customization listed for a category becomes its base. It is recorded even when
        // nothing is applied on creation, so that a later removal can fall back to it.
        Ref<MeshCustomization>& base = categories[customization->Category()].base;
        if (base) {
            Log(fmt::format("Failed to add the base customization \"{}\". Only one customization of the same category "
                            "({}) can be used as base.",
                            customization->Name(), customization->Category()),
                LogType::Error);
            continue;
        }

        base = customization;
        if (applyBaseCustomizationsOnAwake)
            ApplyMeshCustomization(customization);
    }
}

void CustomizableCharacter::CategoryState::Clear() {
    applied = nullptr;
    // Chain roots no longer sit under the mesh, so destroying the mesh alone would leave them on
    // the skeleton. `base` is kept for the fallback.
    for (const Ref<SceneObject>& object : objects)
        Engine::Destroy(object);
    objects.clear();
}

auto CustomizableCharacter::AttachExtraBones(const MeshCustomization& customization, const SceneObject& spawned,
                                             CategoryState& category) const -> BonesByName {
    BonesByName extraBones;
    if (!customization.ExtraBonesData().Exists)
        return extraBones;

    // Index 0 is read each time because every pass moves that child away. With children A, B and
    // the mesh, and two chains, the passes take A, then B, and the mesh stays.
    for (const CustomizationExtraBonesChain& chain : customization.ExtraBonesData().BoneChains) {
        const Ref<SceneObject> chainRoot = spawned.Child(0);
        if (!chainRoot) {
            Log(fmt::format("\"{}\" lists more bone chains than its template has.", customization.Name()),
                LogType::Error);
            break;
        }

        // It has to leave the mesh even when its bone is missing, so that the next chain comes first.
        const Ref<SceneObject> parentBone = FindBone(chain.ParentBoneName, customization);
        chainRoot->SetParent(parentBone ? parentBone : Owner());
        // The position and rotation are relative to the parent, so they are set after it.
        chainRoot->SetLocalPosition(chain.LocalPosition);
        chainRoot->SetLocalRotation(chain.LocalRotation);
        category.objects.push_back(chainRoot);
        KHelper::FillDictionaryWithHierarchy(chainRoot, extraBones);
    }
    return extraBones;
}

std::vector<Ref<SceneObject>> CustomizableCharacter::FindBones(const MeshCustomization& customization,
                                                               const BonesByName& extraBones) const {
    std::vector<Ref<SceneObject>> found;
    for (const std::string& name : customization.BoneNames())
        if (const Ref<SceneObject> bone = FindBone(name, customization, extraBones))
            found.push_back(bone);
    return found;
}

Ref<SceneObject> CustomizableCharacter::FindBone(const std::string& name, const MeshCustomization& customization,
                                                 const BonesByName& extraBones) const {
    // The skeleton is searched first, so an extra bone that shares a name with one of its bones is
    // not used.
    for (const BonesByName* source : {&bones, &extraBones})
        if (const auto found = source->find(name); found != source->end())
            return found->second;

    Log(fmt::format("The bone \"{}\" required by customization \"{}\" was not found in the character's main skeleton "
                    "or the extra bones that came with the mesh customization.",
                    name, customization.Name()),
        LogType::Error);
    return nullptr;
}

void CustomizableCharacter::Log(std::string_view message, LogType logType) const {
    PavroDebugger::Log("Customizable Character", message, logType, this);
}

}
