/*
 * Checks how a playable actor gates its controls and actions, and how SceneReferences tracks the
 * player, its health and the joystick as scenes come and go. The scene tests build a small project
 * from in-memory files, load scenes by name and then ask for the references again.
 */
#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "combat/conditions/PlayerDistanceCondition.h"
#include "combat/health/Healthy.h"
#include "combat/input/Joysticks.h"
#include "core/settings/PavroSettings.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using Testing::TestApp;

namespace {

// An asset that does nothing but carry a condition, so that one can be loaded from YAML and kept
// while the scenes change.
class ProximityHolder final : public DataAsset {
    ENGINE_TYPE(ProximityHolder, DataAsset);

public:
    std::shared_ptr<Condition> condition;
};

ENGINE_DESCRIBE(ProximityHolder) {
    ENGINE_FIELD(condition);
}

// The settings text becomes the body of the SceneReferencesSettings asset. The players at x = 4
// and x = 6 lie on either side of the condition's distance of 5. PavroSettings is hooked to an
// earlier phase than SceneReferences, which has to wait for the first scene.
TestApp::Options WithScenes(std::string_view settings = "{}") {
    return {.files = {{"project.yaml", "scenes: [Near, Far, Empty]"},
                      {"Pavro Settings/References.asset.yaml",
                       fmt::format("!PavroKit::SceneReferencesSettings {}", settings)},
                      {"Player.template.yaml",
                       "components: [!PavroKit::PlayableActor {}, !PavroKit::Healthies::Healthy {}]"},
                      {"Origin.template.yaml", "name: Origin"},
                      {"Proximity.asset.yaml",
                       "!ProximityHolder { condition: !PavroKit::PlayerDistanceCondition "
                       "{ target: Origin, distance: 5, useSquaredDistance: false, relation: LessThan } }"},
                      {"Near.scene.yaml", "children: [{ from: Player, position: [4, 0, 0] }]"},
                      {"Far.scene.yaml", "children: [{ from: Player, position: [6, 0, 0] }]"},
                      {"Empty.scene.yaml", "children: []"}},
            .hooks = {{Engine::StartupPhase::Registration, &PavroSettings::Initialize},
                      {Engine::StartupPhase::AfterFirstScene, &SceneReferences::Initialize}}};
}

}

TEST(PlayableActor, ACategoryStaysOffUntilEveryTogglerLetsGo) {
    TestApp app;
    const auto player = app.Spawn<PlayableActor>(R"(
components:
  - !PavroKit::PlayableActor
    characterControlCategories:
      - { Category: Move, PavroPlayableObjects: [~, "@Motor"] }
      - { Category: Move, PavroPlayableObjects: ["@"] }
children: [{ name: Motor, components: [!PavroKit::PavroActor {}] }])");
    const auto motor = player->Owner()->Child(0)->GetComponent<PavroActor>();
    // Of the two Move entries the first one counts. The second names the player itself, which is
    // why the player must still be playing below while Motor is off.
    EXPECT_EQ(app.TakeErrors("listed twice"), 1);

    player->ToggleControlCategory("Move", false, "a");
    player->ToggleAllControlCategories(false, "b");
    // Both togglers now hold Move off, so when "a" lets go, "b" still keeps it off. Turning on an
    // unknown category doesn't count as "b" letting go.
    player->ToggleControlCategory("Move", true, "a");
    player->ToggleControlCategory("Unknown", true, "b");
    EXPECT_FALSE(motor->IsPlaying());
    EXPECT_TRUE(player->IsPlaying());
    player->ToggleAllControlCategories(true, "b");
    EXPECT_TRUE(motor->IsPlaying());
}

TEST(PlayableActor, PerformsOneActionAtATime) {
    TestApp app;
    const auto player = app.Spawn<PlayableActor>("components: [!PavroKit::PlayableActor {}]");

    EXPECT_TRUE(player->StartPerformingAction(5));
    // Finishing 7 while 5 is running changes nothing; the actor is free again once 5 itself is
    // finished.
    player->FinishPerformingAction(7);
    EXPECT_FALSE(player->StartPerformingAction(7));
    player->FinishPerformingAction(5);
    EXPECT_TRUE(player->StartPerformingAction(7));
}

TEST(SceneReferences, FollowSingleLoadsAndSoDoesThePlayerDistance) {
    TestApp app(WithScenes());
    const auto proximity = Engine::Resources::Load<ProximityHolder>("Proximity");
    // Near is listed first in the project, so a player at 4 is there from the start. The additive
    // Far leaves that player as the reference, and the answer stays near. With no player at all
    // the condition is false.
    const struct {
        const char* scene;
        Engine::LoadMode mode;
        bool hasPlayer, isNear;
    } loads[] = {{"Far", Engine::LoadMode::Additive, true, true},
                 {"Empty", Engine::LoadMode::Single, false, false},
                 {"Far", Engine::LoadMode::Single, true, false},
                 {"Near", Engine::LoadMode::Single, true, true}};

    for (const auto& [scene, mode, hasPlayer, isNear] : loads) {
        Engine::Scenes::Load(scene, mode);
        app.Step();
        EXPECT_EQ(SceneReferences::Player() && SceneReferences::PlayerHealthy(), hasPlayer) << scene;
        EXPECT_EQ(proximity->condition->Evaluate(), isNear) << scene;
    }
}

TEST(SceneReferences, StayEmptyWhenSwitchedOff) {
    TestApp app(WithScenes("{ enabled: false }"));
    EXPECT_FALSE(SceneReferences::Player());
}

TEST(SceneReferences, LeadTheDeadPlayerToTheJoystick) {
    TestApp::Options options = WithScenes();
    // The scene has to be replaced before TestApp is built from these options.
    options.files["Near.scene.yaml"] = R"(
children:
  - from: Player
    components: [!PavroKit::Healthies::Healthy { modules: [!PavroKit::Healthies::DisableJoystickOnDeathModule {}] }]
  - components:
      - !Engine::Canvas {}
      - !PavroKit::OnScreenJoystick { inputControlPath: Stick, myCanvas: "@", joystickRT: "@Body", stickRT: "@Knob" }
    children:
      - { name: Body, components: [!Engine::Rect {}], children: [{ name: Knob, components: [!Engine::Rect {}] }] })";
    TestApp app(options);
    app.Step();

    SceneReferences::PlayerHealthy()->TakeDamage({100, nullptr, false});
    EXPECT_FALSE(SceneReferences::Joystick()->IsActive());
    SceneReferences::PlayerHealthy()->Revive(1);
    EXPECT_TRUE(SceneReferences::Joystick()->IsActive());
}
