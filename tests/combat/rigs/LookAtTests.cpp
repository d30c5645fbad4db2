/*
 * Checks where a character looks and how strongly. The look-at controller moves the Aim object,
 * which the constraints follow, and fades the rig's weight in and out; most tests read just those
 * two. Targets are set directly, by the animator's module while the character is aggressive, or
 * through the target of a weapon. Checks with an exact weight first run a little over a second,
 * the time that a full fade takes.
 */
#include "combat/animation/CharacterAnimator.h"
#include "combat/fighting/CharacterCombat.h"
#include "combat/rigs/LookAtControllers.h"
#include "combat/rigs/WeaponRigConstraintsProfile.h"
#include "combat/weapons/Weapon.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "kit/TestApp.h"

using namespace PavroKit;

namespace {

class LookAt : public testing::Test {
protected:
    // The text is pasted behind the module's namespace in the spawned character, so a derived
    // fixture can choose another module.
    explicit LookAt(std::string module = R"(RigLookAtCombatPointOfInterest { pointOfInterestTransform: "@Interest" })")
        : module(std::move(module)) {}

    Vec3 Aim() const { return character->FindChild("Aim")->Position(); }
    float RigWeight() const { return character->GetComponent<Engine::Rig>()->Weight(); }
    // 1.1 seconds are enough for the weight to go from 0 to 1.
    void AimAtLeft() {
        controller->SetLookAtTarget(1, left);
        app.RunFor(1.1f);
    }

    // The initialiser of `character` reads this member, so it must be declared first.
    std::string module;
    Testing::TestApp app{{.files = {{"Bow.asset.yaml", R"(
!PavroKit::WeaponRigConstraintsProfile
rigConstraintProperties: [{ weight: 0.3, offset: [0, 20, 0] }, { weight: 0.8 }]
)"}}}};
    // The rig starts at weight 0 and the easing is linear, so that tests can expect half the way
    // after half the time.
    Ref<SceneObject> character = app.Spawn(R"(
components:
  - !PavroKit::PavroActor {}
  - !Engine::Rig { weight: 0 }
  - !Engine::Animator { controller: { layers: [{ states: [{ name: Idle }] }] } }
  - !PavroKit::AnimationRigLookAtController
    rig: "@"
    aimPoint: "@Aim"
    targetShiftEasing: Linear
    constraintBehaviours: ["@Chest:AimConstraint", "@Head:AimConstraint"]
  - !PavroKit::CharacterControls::CharacterCombat
    weaponSlots: [{ slotTransform: "@" }]
    modules: [!PavroKit::CharacterControls::TargetsDetectorModule { targetLayers: Everything }]
  - !PavroKit::CharacterControls::CharacterAnimator
    modules: [!PavroKit::CharacterControls::)" +
                                           module + R"(]
  - !PavroKit::AnimatorIKLookAtLerped {}
children:
  - { name: Aim }
  - { name: Interest, position: [0, 0, 7] }
  - { name: Chest, components: [!Engine::AimConstraint { target: "@Aim" }] }
  - { name: Head, components: [!Engine::AimConstraint { target: "@Aim" }] }
)");
    Ref<AnimationRigLookAtController> controller = character->GetComponent<AnimationRigLookAtController>();
    Ref<SceneObject> left = app.Spawn("position: [-10, 0, 0]");
    Ref<SceneObject> right = app.Spawn("position: [10, 0, 0]");
};

class WeaponLookAt : public LookAt {
protected:
    WeaponLookAt() : LookAt("RigLookAtWeaponAttackTarget {}") {}

    void SpawnEnemy(float z) {
        // The enemy is moved off the origin after spawning, and two seconds then leave time to
        // detect it and for the aim to settle.
        app.Spawn(
               "components: [!PavroKit::PavroActor {}, !PavroKit::Healthies::Healthy {}, !Engine::SphereCollider {}]")
            ->SetPosition({0, 0, z});
        app.RunFor(2);
    }
};

}

TEST_F(LookAt, JumpsToAFirstTargetAndEasesToTheNext) {
    controller->SetLookAtTarget(1, left);
    app.Step(30);
    // With the rig still at weight 0 there is no earlier pose to ease from, so the aim is on the
    // target at once and only the weight fades in, to about half after 30 steps.
    EXPECT_EQ(Aim(), left->Position());
    EXPECT_NEAR(RigWeight(), 0.5f, 0.02f);

    controller->SetLookAtTarget(1, right);
    app.Step(15);
    // Halfway between x = -10 and x = 10.
    EXPECT_NEAR(Aim().x, 0, 1);
    app.Step(20);
    // After 35 steps the switch is over, and the aim follows the target's movement without a lag.
    right->SetPosition({3, 2, 1});
    app.Step();
    EXPECT_EQ(Aim(), Vec3(3, 2, 1));
}

TEST_F(LookAt, OnlyItsSetterRemovesATarget) {
    AimAtLeft();
    // Neither call matches: the first has another setter's number, the second the right number but
    // another target. The weight must stay at 1.
    controller->RemoveLookAtTarget(2);
    controller->RemoveLookAtTarget(1, right);
    app.RunFor(1.1f);
    EXPECT_EQ(RigWeight(), 1);

    controller->RemoveLookAtTarget(1, left);
    app.RunFor(1.1f);
    EXPECT_EQ(RigWeight(), 0);
}

TEST_F(LookAt, ASwitchToATargetThatIsDestroyedEndsWithNone) {
    AimAtLeft();
    controller->SetLookAtTarget(1, right);
    // The target disappears while the aim is still easing towards it. The controller must let go
    // and not return to the left one.
    Engine::Destroy(right, 0.1f);
    app.RunFor(1.5f);
    EXPECT_EQ(RigWeight(), 0);
}

TEST_F(LookAt, AProfileSetsTheWeightsOfTheConstraintsThatTakePart) {
    const auto constraints = character->GetComponentsInChildren<Engine::RigConstraint>();
    controller->SetConstraintsProperties(Engine::Resources::Load<WeaponRigConstraintsProfile>("Bow"));
    // The last argument limits the look to one constraint, so the chest gets its weight of 0.3 and
    // the head gets 0 instead of the profile's 0.8. No frame runs before the checks, so the
    // weights apply at once.
    controller->SetLookAtTarget(1, left, 1);
    EXPECT_EQ(constraints[0]->Weight(), 0.3f);
    EXPECT_EQ(constraints[0]->Offset(), Vec3(0, 20, 0));
    EXPECT_EQ(constraints[1]->Weight(), 0);

    // Without the limit the head takes part again with its 0.8.
    controller->SetLookAtTarget(1, right);
    EXPECT_EQ(constraints[1]->Weight(), 0.8f);
}

TEST_F(LookAt, AimsAtThePointOfInterestWhileAggressive) {
    const auto combat = character->GetComponent<CharacterControls::CharacterCombat>();
    combat->AddAggressiveStateContributer("test");
    app.RunFor(1.1f);
    EXPECT_EQ(Aim(), Vec3(0, 0, 7));

    combat->RemoveAggressiveStateContributer("test");
    app.RunFor(1.1f);
    EXPECT_EQ(RigWeight(), 0);
}

TEST_F(LookAt, TheLerpedControllerTrailsItsTargetThroughTheAnimator) {
    // A reference to the animator's live state, so the later checks see new values without
    // fetching it again.
    const Engine::Animator::LookAt& look = character->GetComponent<Engine::Animator>()->CurrentLookAt();
    character->GetComponent<AnimatorIKLookAtLerped>()->SetLookAtTarget(right);
    app.Step(2);
    // Two frames bring the look a tenth of the way to x = 10; it then closes in on the target over
    // time.
    EXPECT_NEAR(look.position.x, 1, 1e-3);
    app.RunFor(2);
    EXPECT_NEAR(look.position.x, 10, 1e-2);
    EXPECT_EQ(look.weight, 1);
}

TEST_F(WeaponLookAt, FollowsTheWeaponsTargetOnlyWhileItsHostPlays) {
    app.AllowErrors("Pavro Kit - Weapon - "); // It has nothing to shoot with.
    character->GetComponent<CharacterControls::CharacterCombat>()->EquipWeapon(
        app.Spawn<Weaponry::Weapon>("components: [!PavroKit::Weaponry::RangedWeaponAutoAttacking {}]"));
    SpawnEnemy(6);
    EXPECT_EQ(Aim(), Vec3(0, 0, 6));

    // Once the animator is stopped, the weapon's target no longer holds the look, so the weight
    // falls to 0 even with a nearer enemy.
    character->GetComponent<CharacterControls::CharacterAnimator>()->Stop();
    SpawnEnemy(3);
    EXPECT_EQ(RigWeight(), 0);
}
