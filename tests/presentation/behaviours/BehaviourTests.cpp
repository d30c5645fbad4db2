/*
 * Spawns small scenes from YAML text in a test app, steps them, and checks what their components
 * did to the scene. The first test works on transforms that follow the camera, the world or the
 * pointer. The others share a fixture whose two template files stand for the skins Blue and Hat,
 * so a request for another name finds no file.
 */
#include "engine/input/Input.h"
#include "engine/storage/Store.h"
#include "kit/TestApp.h"
#include "presentation/behaviours/ObjectSkinners.h"

using namespace PavroKit;
using Testing::TestApp;

namespace {

TEST(Followers, TheyKeepToTheCameraTheWorldAndThePointer) {
    TestApp app;
    const auto eye = app.Spawn("{ rotation: [40, 10, 0], components: [!Engine::Camera {}] }");
    const auto parent = app.Spawn(R"(children:
        - components: [!PavroKit::Billboard {}]
        - components: [!PavroKit::MaintainGlobalEuler { globalEuler: [0, 30, 0], updateAt: { LateFrame: true } }]
        - components: [!PavroKit::UICursor {}])");
    // Turned so that inheriting shows: a child that merely followed its parent would not read a
    // yaw of 30 in the world.
    parent->SetEulerAngles({0, 90, 0});
    Engine::InputFeed::MovePointer({12, 34});
    app.Step();
    EXPECT_TRUE(Math::Approximately(parent->Child(0)->Forward(), eye->Forward()));
    EXPECT_NEAR(parent->Child(1)->EulerAngles().y, 30, 0.01f);
    EXPECT_LT(Math::Distance(parent->Child(2)->Position(), Vec3(12, 34, 0)), 0.01f);

    // Nothing is checked after this; the followers just have to get through two frames with their
    // camera gone.
    Engine::Destroy(eye);
    app.Step(2);
}

class Skinners : public testing::Test {
protected:
    TestApp app{{.files = {{"skins/Blue.template.yaml", "scale: 1"}, {"skins/Hat.template.yaml", "scale: 2"}}}};
};

TEST_F(Skinners, TheStoredSkinIsLoadedAndReplacedOnlyByOneThatExists) {
    Engine::Store::SetString("hero_SKIN", "Hat");
    const auto skinner = app.Spawn<ObjectSkinner>(R"(components:
        - !PavroKit::ObjectSkinner { objectID: hero, skinsPath: skins, defaultSkin: Blue, autoLoadSavedSkin: true })");
    int changes = 0;
    // Added before the first step, so that the load of the stored skin is counted too.
    skinner->OnSkinChanged.Add([&] { ++changes; });
    app.Step(2);
    const auto hat = skinner->CurrentSkin();
    EXPECT_EQ(hat->Name(), "Hat");

    skinner->LoadSkin("Hat", false);
    skinner->LoadSkin("Gone", false);
    skinner->LoadSkin("Gone", true);
    app.Step(2);
    EXPECT_EQ(app.CountLines("No need to load the skin again."), 1);
    EXPECT_EQ(app.CountLines("Couldn't load the skin."), 2);
    // The one change is the stored Hat. Neither the repeated request nor the two for a missing
    // skin raise the event or take Hat off.
    EXPECT_EQ(changes, 1);

    // The same name with true loads afresh: the old object goes, and one child remains, not two.
    skinner->LoadSkin("Hat", true);
    app.Step();
    EXPECT_TRUE(hat.IsDestroyed());
    EXPECT_EQ(skinner->Owner()->ChildCount(), 1);
}

TEST_F(Skinners, AGroupDressesAllItsSkinnersInItsOwnDefault) {
    // The empty entry between A and B must not stop the group from reaching B, whose own default,
    // Hat, gives way to the group's Blue.
    const auto group = app.Spawn(R"({
        components: [!PavroKit::GroupObjectSkinner {
            objectSkinners: ["@A", ~, "@B"], skinsPath: skins, defaultSkin: Blue, autoLoadSavedSkin: true }],
        children: [{ name: A, components: [!PavroKit::ObjectSkinner {}] },
                   { name: B, components: [!PavroKit::ObjectSkinner {
                       controlledByGroup: true, skinsPath: skins, defaultSkin: Hat, autoLoadSavedSkin: true }] }] })");
    app.Step(3);
    EXPECT_TRUE(group->FindChild("A/Blue") && group->FindChild("B/Blue"));
}

}
