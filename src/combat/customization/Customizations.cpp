/*
 * Describes the fields of the customization assets and their records to the engine, and gives menu
 * paths to the two concrete asset types.
 */
#include "combat/customization/Customizations.h"

namespace PavroKit::CharacterCustomization {

ENGINE_DESCRIBE(Customization) {
    ENGINE_FIELD(category);
}

ENGINE_DESCRIBE(CustomizationExtraBonesChain) {
    ENGINE_FIELD(ParentBoneName);
    ENGINE_FIELD(LocalPosition);
    ENGINE_FIELD(LocalRotation);
}

ENGINE_DESCRIBE(CustomizationExtraBonesData) {
    ENGINE_FIELD(Exists);
    ENGINE_FIELD(BoneChains);
}

ENGINE_DESCRIBE(MeshCustomization) {
    type.Menu("Pavro Kit/Character Customization/Mesh Customization");
    ENGINE_FIELD(customizationTemplate);
    ENGINE_FIELD(rootBoneName);
    ENGINE_FIELD(boneNames);
    ENGINE_FIELD(extraBonesData);
}

// Empty, as the base has no fields; the list of customizations is described by the template that
// derives from it.
ENGINE_DESCRIBE(CustomizationGroup) {}

ENGINE_DESCRIBE(MeshCustomizationGroup) {
    type.Menu("Pavro Kit/Character Customization/Groups/Mesh Customization Group");
}

}
