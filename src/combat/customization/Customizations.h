#pragma once

#include "core/variables/PavroVariable.h"

namespace PavroKit::CharacterCustomization {

/// One piece of a character's look. A character has one at a time from each category.
class Customization : public DataAsset {
    ENGINE_TYPE(Customization, DataAsset);

public:
    const std::string& Category() const { return category.Value(); }

protected:
    Customization() = default;

private:
    PavroString category;
};

/// Where on the skeleton a chain of bones goes that comes with a mesh.
struct CustomizationExtraBonesChain {
    ENGINE_RECORD(CustomizationExtraBonesChain);

    std::string ParentBoneName;
    Vec3 LocalPosition;
    Quat LocalRotation;
};

struct CustomizationExtraBonesData {
    ENGINE_RECORD(CustomizationExtraBonesData);

    bool Exists = false;
    /// One for each of the template's first children, in their order.
    std::vector<CustomizationExtraBonesChain> BoneChains;
};

/// A skinned mesh, and the names of the bones that it binds to.
class MeshCustomization final : public Customization {
    ENGINE_TYPE(MeshCustomization, Customization);

public:
    const Ref<SceneObject>& CustomizationTemplate() const { return customizationTemplate; }
    const std::string& RootBoneName() const { return rootBoneName; }
    /// In the mesh's own order.
    const std::vector<std::string>& BoneNames() const { return boneNames; }
    const CustomizationExtraBonesData& ExtraBonesData() const { return extraBonesData; }

private:
    Ref<SceneObject> customizationTemplate;
    std::string rootBoneName;
    std::vector<std::string> boneNames;
    CustomizationExtraBonesData extraBonesData;
};

/// Customizations to choose among.
class CustomizationGroup : public DataAsset {
    ENGINE_TYPE(CustomizationGroup, DataAsset);

protected:
    CustomizationGroup() = default;
};

template <class TCustomization>
class GenericCustomizationGroup : public CustomizationGroup {
    ENGINE_TEMPLATE(GenericCustomizationGroup, CustomizationGroup) { ENGINE_FIELD(customizations); }

public:
    const std::vector<Ref<TCustomization>>& Customizations() const { return customizations; }

private:
    std::vector<Ref<TCustomization>> customizations;
};

class MeshCustomizationGroup final : public GenericCustomizationGroup<MeshCustomization> {
    ENGINE_TYPE(MeshCustomizationGroup, GenericCustomizationGroup<MeshCustomization>);
};

}
