/*
 * Plays small clips on a body with a head and compares the resulting positions, scales and flags
 * with worked-out numbers. A controller picks states by conditions, and a clip's values are
 * applied relative to the rest pose that the objects had at first, so returning to rest is checked
 * again and again. Many tests call the animator's update directly with a chosen time; the others
 * run whole frames, which look-ats and rigs need as well. The last tests cover mistakes in a
 * controller file and an aiming rig.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

namespace {

using namespace Engine;
using Testing::TestApp;

class ClipListener final : public Component {
    ENGINE_TYPE(ClipListener, Component);

public:
    // Called by the name written in the clip's event, which is why the method is registered below.
    void Footstep() { onFootstep(); }

    // Starts as a function that does nothing, since calling an empty std::function would throw
    // when a test sets no handler.
    std::function<void()> onFootstep = [] {};
};

ENGINE_DESCRIBE(ClipListener) {
    ENGINE_METHOD(Footstep);
}

class AnimatorTest : public testing::Test {
protected:
    bool IsIn(AnimationId state, int layer = 0) { return animator->CurrentState(layer).nameHash == state.hash; }
    float BodyHeight() const { return body->LocalPosition().y; }

    // Members are built in this order, and those below need the running app. The body rests at
    // height 1 with scale 2, so Run lifts it from 1 to 5, Jump puts it at 10, and Die halves its
    // scale to 1. The clip also names a Tail that the object does not have.
    TestApp app{{.files = {{"Walker.asset.yaml", R"(!Engine::AnimationController
        layers:
          - states:
              - name: Idle
              - name: Run
                speedParameter: Pace
                clip:
                  {length: 2, loop: true, smooth: false, move: {Body: [0, [0, 4, 0]], Tail: [1]}, events: {0.5: Footstep}}
              - {name: Die, clip: {scale: {Body: [0.5]}, show: {Head: {0: true, 0.5: false}}}}
            transitions:
              - {to: Die, when: [Is Dead, Death Index = 1], fadeSeconds: 0}
              - {from: [Idle], to: Run, when: [Speed > 0.1], fadeSeconds: 0}
          - states: [{name: None}, {name: Jump, clip: {move: {Body: [[0, 9, 0]]}}}]
            transitions: [{to: Jump, when: [Jump], fadeSeconds: 0}, {from: [Jump], to: None, fadeSeconds: 0}])"}}}};
    Ref<Animator> animator = app.Spawn<Animator>(R"(
        components: [!Engine::Animator {controller: Walker, head: "@Head"}]
        children: [{name: Body, position: [0, 1, 0], scale: 2, children: [{name: Head}]}])");
    Ref<ClipListener> listener = animator->Owner()->AddComponent<ClipListener>();
    Ref<SceneObject> body = animator->Owner()->Child(0);
};

TEST_F(AnimatorTest, FollowsConditionsAndMovesObjectsFromTheirRest) {
    animator->SetFloat("Speed", 1);
    animator->SetFloat("Pace", 2);
    animator->SetSpeed(0.25f);
    // One second at 2 * 0.25 is half a second of a two-second clip, or 0.25 of it. The height is
    // then 1 + 4 * 0.25 = 2.
    animator->Update(1);
    EXPECT_FLOAT_EQ(animator->CurrentState().normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(BodyHeight(), 2);

    animator->SetBool("Is Dead", true);
    // Both conditions of the transition must hold, and the index is still 0, so Run goes on.
    animator->Update(0);
    EXPECT_TRUE(IsIn("Run"));
    animator->SetInteger("Death Index", 1);
    animator->Update(1);
    animator->Update(1.5f);
    // Die does not move the body, so it goes back to its rest height instead of keeping what Run
    // had added.
    EXPECT_FLOAT_EQ(BodyHeight(), 1);
    EXPECT_EQ(body->LocalScale(), Vec3(1));
    EXPECT_FALSE(body->Child(0)->IsActiveSelf());
}

TEST_F(AnimatorTest, AnUpperLayerOverridesUntilItsClipEndsAndATriggerIsUsedUp) {
    animator->SetTrigger("Jump");
    animator->Update(0.6f);
    EXPECT_FLOAT_EQ(BodyHeight(), 10);
    EXPECT_FALSE(animator->GetBool("Jump"));

    // The transition has no starting state, so it may also enter Jump from Jump. The clip starts
    // over: its time is 0.6 and not 1.2.
    animator->SetTrigger("Jump");
    animator->Update(0.6f);
    EXPECT_FLOAT_EQ(animator->CurrentState(1).normalizedTime, 0.6f);
    // Takes the clip past its end, at 0.6 + 0.5 = 1.1. The transition back has no condition and
    // waits for that end.
    app.RunFor(0.5f);
    EXPECT_TRUE(IsIn("None", 1));
    EXPECT_FLOAT_EQ(BodyHeight(), 1);
}

TEST_F(AnimatorTest, ACrossFadeLastsAShareOfTheStateThatItLeaves) {
    animator->Play("Run", 0, 0.5f);
    animator->Update(0);
    // Half of Run's two seconds makes a fade of one second. After 0.5 seconds the height is
    // halfway between the 3 it had and the rest at 1, and Run still counts as the current state.
    animator->CrossFade("Idle", 0.5f);
    animator->Update(0.5f);
    EXPECT_TRUE(IsIn("Run") && animator->IsInTransition());
    EXPECT_FLOAT_EQ(BodyHeight(), 2);

    // An unknown state and a layer that does not exist are both ignored, and the fade under way is
    // not disturbed.
    animator->CrossFade("Nowhere", 1);
    animator->Play("Run", 7);
    animator->Update(0.5f);
    EXPECT_TRUE(IsIn("Idle") && !animator->IsInTransition());
    EXPECT_FLOAT_EQ(BodyHeight(), 1);
}

TEST_F(AnimatorTest, EventsComeOnceARoundWithoutAllocatingAndMayTakeTheControllerAway) {
    int steps = 0;
    listener->onFootstep = [&] { ++steps; };
    animator->Play("Run");
    app.RunFor(2);
    // Counting starts after the first round, so only steady playing has to do without allocations.
    const Testing::AllocationCounter allocations;
    app.RunFor(4);
    EXPECT_EQ(allocations.Count(), 0u);
    // Six seconds make three rounds, with one event halfway through each.
    EXPECT_EQ(steps, 3);

    // Removes the controller from inside its own event, while the animator is still working on
    // that clip.
    listener->onFootstep = [&] { animator->SetController(nullptr); };
    app.RunFor(2);
    EXPECT_EQ(animator->CurrentState().nameHash, -1);
    EXPECT_FLOAT_EQ(BodyHeight(), 1);
}

TEST_F(AnimatorTest, ComesBackFromAPoolAsNew) {
    animator->SetBool("Is Dead", true);
    animator->SetInteger("Death Index", 1);
    app.RunFor(1);
    animator->Owner()->SetActive(false);
    app.Step();
    animator->Owner()->SetActive(true);
    app.Step();
    // The parameters have to be cleared too, or the conditions for Die would still hold and lead
    // straight back there.
    EXPECT_TRUE(IsIn("Idle"));
    EXPECT_GT(animator->CurrentState().normalizedTime, 0);
    EXPECT_EQ(body->LocalScale(), Vec3(2));
    EXPECT_TRUE(body->Child(0)->IsActiveInHierarchy());
}

TEST_F(AnimatorTest, CodeMayMoveWhatItAnimatesUntilItEntersAStateOrIsEnabledAgain) {
    const Ref<SceneObject> head = body->Child(0);
    const auto meddle = [&] {
        head->SetActive(true);
        body->SetLocalScale(Vec3(3));
    };
    const auto expectDead = [&](std::string_view after) {
        EXPECT_FALSE(head->IsActiveSelf()) << after;
        EXPECT_EQ(body->LocalScale(), Vec3(1)) << after;
    };
    animator->Play("Die");
    animator->Update(1);
    expectDead("playing");

    meddle();
    // Die has already settled, so its values are not written again and the changes made by code
    // stay.
    animator->Update(0.5f);
    EXPECT_TRUE(head->IsActiveSelf());
    EXPECT_EQ(body->LocalScale(), Vec3(3));
    // Enters the state at its end, so its final values are written even though no time passes.
    animator->Play("Die", 0, 1);
    animator->Update(0);
    expectDead("entering the state again");

    meddle();
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    app.Step();
    expectDead("being enabled again");
}

TEST_F(AnimatorTest, ALookAtHoldsOnlyWhileItIsAskedFor) {
    animator->OnLookAtPass.Add([&] {
        // Asked for again in each pass. The target lies level with the head and 90 degrees to its
        // side, so half the weight turns it by 45.
        animator->SetLookAtWeight(0.5f, 1, 1);
        animator->SetLookAtPosition({5, 1, 0});
    });
    app.Step(3);
    EXPECT_NEAR(body->Child(0)->EulerAngles().y, 45, 0.1f);
    animator->OnLookAtPass.RemoveAll();
    app.Step();
    // With nobody asking any more, the head returns to its rest instead of keeping the last turn.
    EXPECT_EQ(body->Child(0)->LocalRotation(), Math::Identity);
}

TEST(AnimationController, ReportsMistakesInItsFile) {
    TestApp app({.files = {{"Bad.asset.yaml", R"(!Engine::AnimationController
        layers: [{states: [{name: A, clip: {move: {B: {2: 0}}}}], transitions: [{to: Typo, when: [X > y]}]}])"}}});
    Resources::Load<AnimationController>("Bad");
    // The key at 2, the condition that compares with a word and the unknown target are each
    // reported once, so one mistake does not hide the next.
    for (const char* mistake : {"from 0 to 1", "X > y", "transitions[0] names a state"})
        EXPECT_EQ(app.TakeErrors(mistake), 1) << mistake;
}

TEST(Rig, AnAimTurnsByBothWeightsWithoutAddingUpAndLetsGo) {
    TestApp app;
    const auto aim = app.Spawn<AimConstraint>(R"(
        components: [!Engine::Rig {weight: 0.5}]
        children:
          - components: [!Engine::AimConstraint {target: "@Mark", weight: 0.5, offset: [0, 30, 0], level: true}]
          - {name: Mark, position: [4, 3, 0]})");
    app.Step(5);
    // Levelled, the mark lies at 90 degrees, and the offset makes it 120. Both weights give 0.5 *
    // 0.5 = 0.25, so the turn is 30. Five steps must not add to it.
    EXPECT_NEAR(aim->Owner()->EulerAngles().y, 30, 0.1f);
    // The mark is a sibling of the aiming object, so it is looked up from their parent. Losing the
    // target has to return the rotation to its rest.
    Destroy(aim->Owner()->Parent()->FindChild("Mark"));
    app.Step(2);
    EXPECT_EQ(aim->Owner()->LocalRotation(), Math::Identity);
}

}
