/*
 * Puts a character with a body, health and an animator into a simulated app and reads back the
 * animator's speed, parameters and state. Each test gives the rig one module as YAML, then moves
 * or hurts the character, or calls the host directly.
 */
#include "combat/animation/HealthyBasicsAnimatorModule.h"
#include "combat/health/Healthy.h"
#include "engine/physics/RigidBody.h"
#include "kit/TestApp.h"

using namespace PavroKit;
using namespace PavroKit::CharacterControls;

namespace {

// The module text is put in through a fmt pattern, hence the doubled braces in the rest of the
// YAML. Gravity is off, so it adds nothing to the velocity that Move sets.
struct AnimatorRig {
    explicit AnimatorRig(std::string_view module) {
        host = app.Spawn<CharacterAnimator>(fmt::format(R"(
rotation: [0, 90, 0]
components:
  - !PavroKit::PavroActor {{ cachedComponents: ["@:Healthy", "@:RigidBody"] }}
  - !PavroKit::Healthies::Healthy {{ maxHealth: 10 }}
  - !Engine::RigidBody {{ useGravity: false }}
  - !Engine::CapsuleCollider {{}}
  - !Engine::Animator {{ controller: {{ layers: [{{ states: [{{ name: Run }}, {{ name: Run End }}] }}] }} }}
  - !PavroKit::CharacterControls::CharacterAnimator {{ modules: [!PavroKit::CharacterControls::{}] }}
)",
                                                        module));
        animator = host->Animator();
        app.RunFor(0.1f);
    }

    void Move(Vec3 velocity, float seconds) {
        host->GetComponent<Engine::RigidBody>()->SetVelocity(velocity);
        app.RunFor(seconds);
    }

    // Declared first and so destroyed last, after the references to its objects.
    Testing::TestApp app;
    Ref<CharacterAnimator> host;
    Ref<Engine::Animator> animator;
};

}

TEST(CharacterAnimator, TheSlowestInfluencerDecidesTheSpeed) {
    AnimatorRig rig("RandomizeFloatParameter {}");
    rig.host->SetAnimatorSpeed("a", 0.2f);
    rig.host->SetAnimatorSpeed("b", 0.5f);
    // The lower of 0.2 and 0.5 wins; with no influencer left the speed goes back to 1.
    EXPECT_EQ(rig.animator->Speed(), 0.2f);
    rig.host->ResetAnimatorSpeed("a");
    EXPECT_EQ(rig.animator->Speed(), 0.5f);
    rig.host->ResetAnimatorSpeed("b");
    EXPECT_EQ(rig.animator->Speed(), 1);
}

TEST(CharacterAnimator, ShowsHitsUnlessSuppressedAndCatchesUpOnADeath) {
    AnimatorRig rig("HealthyBasicsAnimatorModule { trackDeath: true, trackHitsTaken: true, trackRevive: true }");
    const auto healthy = rig.host->GetComponent<Healthies::Healthy>();
    rig.host->GetModule<HealthyBasicsAnimatorModule>()->AddGotHitAnimationSupressor("attack");
    healthy->TakeDamage({1, nullptr, false});
    EXPECT_FALSE(rig.animator->GetBool("Got Hit"));

    rig.host->Stop();
    healthy->TakeDamage({100, nullptr, false});
    // The death came while the host was stopped, so Play has to pick it up from the current
    // health.
    rig.host->Play();
    EXPECT_TRUE(rig.animator->GetBool("Is Dead"));

    healthy->Revive(1);
    healthy->TakeDamage({1, nullptr, false});
    EXPECT_FALSE(rig.animator->GetBool("Is Dead"));
    EXPECT_TRUE(rig.animator->GetBool("Revived"));
    // No call removes the "attack" suppressor, yet this hit shows: it doesn't outlast the stop,
    // the death and the revive in between.
    EXPECT_TRUE(rig.animator->GetBool("Got Hit"));
}

TEST(CharacterAnimator, BlendsAlongTheBodysOwnAxes) {
    AnimatorRig rig("RigidMotor2DBlendMovement { normalSpeed: 2, enableOverSpeed: true }");
    // Turned by 90 degrees, the body faces +x with -z on its right. Forward is 2.5 / 2 = 1.25,
    // capped at 1 while the multiplier gets the 1.25; sideways is -1 / 2; the absolute speed isn't
    // divided.
    rig.Move({2.5f, 0, 1}, 2);
    EXPECT_NEAR(rig.animator->GetFloat("Forward Speed"), 1, 1e-3);
    EXPECT_NEAR(rig.animator->GetFloat("Side Speed"), -0.5f, 1e-3);
    EXPECT_NEAR(rig.animator->GetFloat("Absolute Speed"), std::hypot(2.5f, 1.f), 1e-3);
    EXPECT_NEAR(rig.animator->GetFloat("Movement Speed Multiplier"), 1.25f, 1e-3);
}

TEST(CharacterAnimator, OnlyAnAbruptEndToALongRunIsASuddenStop) {
    // The first run is too slow, the second too short, and the third is both fast and long enough.
    for (const auto& [speed, seconds, stops] : {std::tuple(0.8f, 1.f, false), {4, 0.3f, false}, {4, 0.6f, true}}) {
        AnimatorRig rig("SuddenStopAnimation {}");
        rig.Move({speed, 0, 0}, seconds);
        rig.Move(Math::Zero, 0.5f);
        EXPECT_EQ(rig.animator->CurrentState().nameHash == Engine::StringHash("Run End"), stops) << seconds;
    }
}
