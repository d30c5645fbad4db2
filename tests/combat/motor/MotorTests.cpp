/*
 * Drives a rigidbody motor that has one module at a time and reads back its velocity, its heading
 * or its speed multiplier. The rig feeds stick input through the shared Move asset, which the
 * movement modules name as their input, and then lets the app run before measuring.
 */
#include "combat/input/InputCasts.h"
#include "combat/motor/RigidbodyModules.h"
#include "engine/physics/RigidBody.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using namespace PavroKit::CharacterControls;

namespace {

struct MotorRig {
    // `module` is pasted behind the namespace, so callers pass the bare type name with its fields.
    // Gravity is off so that the exact velocity checks see no fall.
    explicit MotorRig(std::string_view module)
        : motor(app.Spawn<RigidbodyMotor>(fmt::format(R"(
components:
  - !Engine::RigidBody {{ useGravity: false }}
  - !Engine::CapsuleCollider {{}}
  - !PavroKit::CharacterControls::RigidbodyMotor {{ modules: [!PavroKit::CharacterControls::{}] }}
)",
                                                      module))) {}

    void Tilt(Vec2 stick) const {
        Engine::Resources::Load<InputSystem::Vector2InputCast>("Move")->Performed().Raise(stick);
    }
    Vec3 VelocityAfter(float seconds) {
        app.RunFor(seconds);
        return motor->MyRigidbody()->Velocity();
    }
    // Two seconds let the turn finish. The angle is measured from Forward about Up: 90 is right
    // and -90 is left.
    float SettledYaw() {
        app.RunFor(2);
        return Math::SignedAngle(Math::Forward, motor->Owner()->Forward(), Math::Up);
    }

    // Must be declared before `motor`, whose initialiser spawns through it.
    Testing::TestApp app{{.files = {{"Move.asset.yaml", "!PavroKit::InputSystem::Vector2InputCast {}"}}}};
    Ref<RigidbodyMotor> motor;
};

}

TEST(Motor, FollowsTheStickOnlyWhileItPlays) {
    MotorRig rig("RBMovementWithPlayerInputModule { inputCast: Move }");
    rig.Tilt({1, 0});
    EXPECT_EQ(rig.VelocityAfter(0.1f), Vec3(3.5f, 0, 0));

    rig.motor->Pause("shop");
    rig.Tilt({0, 1});
    EXPECT_EQ(rig.VelocityAfter(0.1f), Math::Zero);

    rig.motor->Resume("shop");
    rig.Tilt({0, -1});
    EXPECT_EQ(rig.VelocityAfter(0.1f), Vec3(0, 0, -3.5f));
}

TEST(Motor, TheSlowestInfluencerDecidesTheMultiplier) {
    MotorRig rig("RBBodyRotationModule {}");
    std::vector<float> changes;
    rig.motor->MovementSpeedMultiplierChange().Add([&](float multiplier) { changes.push_back(multiplier); });
    rig.motor->SetMovementSpeedMultiplier("a", 0.5f);
    // The lowest value counts, so 0.8 beside 0.5 changes nothing and raises no event. Removing 0.5
    // then leaves 0.8, and removing that goes back to 1.
    rig.motor->SetMovementSpeedMultiplier("b", 0.8f);
    rig.motor->ResetMovementSpeedMultiplier("a");
    rig.motor->ResetMovementSpeedMultiplier("b");
    EXPECT_EQ(changes, (std::vector{0.5f, 0.8f, 1.f}));
}

TEST(Motor, SlideyMovementBuildsUpAndForgetsTheStickWhenPaused) {
    MotorRig rig("RBSlideyMovementWithPlayerInputModule { inputCast: Move }");
    rig.Tilt({1, 0});
    rig.app.Step(10);
    EXPECT_NEAR(Math::Length(rig.motor->InputMotionVector), 0.84f, 0.01f);
    EXPECT_NEAR(rig.SettledYaw(), 90, 0.5f);

    rig.motor->Pause("shop");
    // The stick is released during the pause; the resumed motor must not carry on with the motion
    // built up to the right.
    rig.Tilt({0, 0});
    rig.motor->Resume("shop");
    EXPECT_EQ(rig.VelocityAfter(0.1f), Math::Zero);
}

TEST(Motor, ALockOutranksEveryLookDirectionWhichOutranksMovement) {
    MotorRig rig("RBBodyRotationModule {}");
    BodyRotationModule& rotation = *rig.motor->GetModule<BodyRotationModule>();

    rotation.SetLookingInDirection("a", Math::Forward);
    rotation.LockAtTarget("weapon", rig.app.Spawn("position: [5, 3, 0]"));
    // This is set after the lock and still loses to it. The target at x = 5 gives yaw 90, and its
    // height plays no part in the yaw.
    rotation.SetLookingInDirection("a", Math::Left);
    EXPECT_NEAR(rig.SettledYaw(), 90, 0.5f);

    // The motion alone would give 45 degrees, but Left is still set and wins with -90.
    rig.motor->InputMotionVector = {1, 0, 1};
    rotation.UnlockTarget("weapon");
    EXPECT_NEAR(rig.SettledYaw(), -90, 0.5f);

    rotation.UnsetLookingAtDirection("a");
    EXPECT_NEAR(rig.SettledYaw(), 45, 0.5f);

    // Without motion the body keeps its last heading instead of turning back to 0.
    rig.motor->ClearMotion();
    EXPECT_NEAR(rig.SettledYaw(), 45, 0.5f);
}
