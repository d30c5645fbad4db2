/*
 * Dresses a small skeleton in mesh customizations and checks which bones they bind to, what is
 * worn and what returns on removal. Hair is the base look, and Hood, in the same category, takes
 * its place. Spawned looks become children beside the skeleton, so the children's names tell what
 * is worn.
 */
#include "combat/customization/CharacterCustomizer.h"
#include "combat/customization/CustomizableCharacter.h"
#include "engine/graphics/MeshRenderer.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using namespace PavroKit::CharacterCustomization;

namespace {

class Customizing : public testing::Test {
protected:
    static Ref<MeshCustomization> Look(std::string_view name) {
        return Engine::Resources::Load<MeshCustomization>(name);
    }

    /// What has been spawned beside the skeleton, once the frame is over.
    std::string Worn() {
        app.Step();
        std::string names;
        // The first child is the Hips skeleton and not a look.
        for (const Ref<SceneObject>& child : character->Owner()->Children().subspan(1))
            names += child->Name();
        return names;
    }

    Testing::TestApp app{{.files = {
                              {"art/Hair.template.yaml", "components: [!Engine::SkinnedMeshRenderer {}]"},
                              {"art/Hood.template.yaml", R"(
components: [!Engine::SkinnedMeshRenderer {}]
children: [{ name: Tail, children: [{ name: Tip }] }]
)"},
                              {"Hair.asset.yaml", R"(
!PavroKit::CharacterCustomization::MeshCustomization
{ category: Head, customizationTemplate: art/Hair, rootBoneName: Hips }
)"},
                              {"Hood.asset.yaml", R"(
!PavroKit::CharacterCustomization::MeshCustomization
category: Head
customizationTemplate: art/Hood
rootBoneName: Hips
boneNames: [Tip, Wing, Neck]
extraBonesData: { Exists: true, BoneChains: [{ ParentBoneName: Neck, LocalPosition: [0, 1, 0] }] }
)"},
                          }}};
    // Its initializer spawns through app, which therefore has to be declared above it.
    Ref<CustomizableCharacter> character = app.Spawn<CustomizableCharacter>(R"(
components:
  - !PavroKit::CharacterCustomization::CustomizableCharacter { rootBone: "@Hips", baseMeshCustomizattions: [Hair] }
  - !PavroKit::CharacterCustomization::CharacterCustomizer
    character: "@"
    meshGroups: [{ group: { customizations: [Hair, Hood] } }]
children: [{ name: Hips, children: [{ name: Neck }] }]
)");
};

}

TEST_F(Customizing, BindsToTheSkeletonAndItsOwnBonesAndFallsBackToTheBase) {
    const Ref<SceneObject> neck = character->Owner()->FindDescendant("Neck");
    const auto mesh = character->ApplyMeshCustomization(Look("Hood"))->GetComponent<Engine::SkinnedMeshRenderer>();
    EXPECT_EQ(app.TakeErrors("The bone \"Wing\" required by customization \"Hood\""), 1);
    EXPECT_EQ(mesh->RootBone()->Name(), "Hips");
    // Wing is in neither the skeleton nor the template, so it is reported and left out, and the
    // others keep their order. Tip comes from the template's Tail, which the extra bone chain has
    // hung under Neck at (0, 1, 0).
    EXPECT_TRUE(mesh->Bones() == (std::vector{neck->FindChild("Tail/Tip"), neck}));
    EXPECT_EQ(neck->FindChild("Tail")->LocalPosition(), Math::Up);

    // Applying what is already worn returns nothing and leaves it on.
    EXPECT_FALSE(character->ApplyMeshCustomization(Look("Hood")));
    EXPECT_EQ(Worn(), "Hood(Clone)");

    character->RemoveMeshCustomization("Never applied", true);
    character->RemoveMeshCustomization("Head", true);
    EXPECT_EQ(Worn(), "Hair(Clone)");
    // Tail hung on the skeleton and not on the Hood object, so removing Hood has to take it away
    // as well.
    EXPECT_EQ(neck->ChildCount(), 0);
}

TEST_F(Customizing, CyclingWrapsBothWays) {
    app.AllowErrors("Wing");
    const auto customizer = character->GetComponent<CharacterCustomizer>();
    // Hair is worn first, at index 0 of two, so going back wraps to Hood, and going on from there
    // wraps to Hair.
    customizer->ApplyPreviousMeshCustomizationInGroup(0);
    EXPECT_EQ(Worn(), "Hood(Clone)");
    customizer->ApplyNextMeshCustomizationInGroup(0);
    EXPECT_EQ(Worn(), "Hair(Clone)");

    customizer->ApplyNextMeshCustomizationInGroup(1);
    EXPECT_EQ(app.TakeErrors("no group at index 1"), 1);
}
