/*
 * Covers the self-contained object motions, the scale control that shows and hides an object, and
 * the component that turns movement into sound. Motions are either run by the app for a known time
 * or placed directly with Seek, after which the object's transform is compared with values worked
 * out from the easing. The sound test feeds recorded values by hand and reads volume, pitch and
 * playback from the audio source.
 */
#include "engine/audio/AudioSource.h"
#include "kit/TestApp.h"
#include "kit/Wav.h"
#include "presentation/motions/objects/MotionToSound.h"
#include "presentation/motions/objects/ObjectMotion.h"
#include "presentation/motions/objects/ScaleMotionControl.h"

using namespace PavroKit;
using Testing::TestApp;

namespace {

TEST(ObjectMotions, TheWrapModeDecidesWhatFollowsThePrewarmedFirstCycle) {
    // The prewarm starts the first cycle halfway. After one second, 0.5 went into finishing it,
    // 0.25 into the delay and 0.25 into the next cycle: PingPong is on its way back at 1 - 0.25 =
    // 0.75, Loop is at 0.25 from the start, and Once rests at 1.
    for (const auto& [wrapMode, expected] : {std::pair{"PingPong", 0.75f}, {"Loop", 0.25f}, {"Once", 1.f}}) {
        SCOPED_TRACE(wrapMode);
        TestApp app;
        const auto motion = app.Spawn<ObjectMotion>(fmt::format(R"({{ position: [7, 0, 0], components: [
            !PavroKit::PositionToPositionMotion {{ localPositionB: [1, 0, 0], cycleDuration: 1, easingType: Linear,
                prewarmValue: 0.5, newCyclesDelay: 0.25, wrapMode: {} }}] }})",
                                                                wrapMode));
        app.Step();
        EXPECT_NEAR(motion->Owner()->Position().x, 0.5f, 0.01f);
        app.RunFor(1);
        EXPECT_NEAR(motion->Owner()->Position().x, expected, 0.05f);

        motion->Stop();
        // The normal state is the place the object was spawned at, not point A. The steps that
        // follow show that the stopped motion does not move it away again.
        motion->GoToNormalState();
        app.Step(5);
        EXPECT_EQ(motion->Owner()->Position().x, 7);
    }
}

TEST(ObjectMotions, OnlyPositionsAreKeptFromOvershooting) {
    TestApp app;
    const auto object = app.Spawn(R"(components:
        - !PavroKit::PositionToPositionMotion { localPositionB: 1, easingType: EaseOutBack }
        - !PavroKit::ScaleToScaleMotion { scaleB: 1, easingType: EaseOutBack })");
    // At 0.7 the EaseOutBack curve is at about 1.08. The position is held at its end value of 1,
    // while the scale may go beyond it.
    for (const auto& motion : object->GetComponents<ObjectMotion>())
        motion->Seek(0.7f);
    EXPECT_EQ(object->LocalPosition().x, 1);
    EXPECT_GT(object->LocalScale().x, 1);
}

TEST(ObjectMotions, EachEulerAxisCrossesAsOftenAsItsMultiplierSays) {
    TestApp app;
    const auto motion = app.Spawn<ObjectMotion>(R"(components:
        - !PavroKit::EulerToEulerAxisMotion { easingType: Linear, eulerYEnd: 40, eulerZEnd: 40, eulerZMultiplier: 2 })");
    // Y covers 0.75 of its way: 0.75 * 40 = 30. Z has made 0.75 * 2 = 1.5 crossings and is in the
    // middle of its second one, at 20.
    motion->Seek(0.75f);
    EXPECT_NEAR(motion->Owner()->EulerAngles().y, 30, 0.01f);
    EXPECT_NEAR(motion->Owner()->EulerAngles().z, 20, 0.01f);
}

TEST(ObjectMotions, ATravellerStartsAtAAndTakesOnTheScaleOfB) {
    TestApp app;
    const auto motion = app.Spawn<ObjectMotion>(R"(children:
        - { name: A, position: [2, 0, 0] }
        - { name: B, position: [4, 0, 0], scale: 3 }
        - components: [!PavroKit::TransToTransMotion { pointA: "@A", pointB: "@B" }])");
    // No frame has run yet: the object is at A as soon as it is spawned.
    EXPECT_EQ(motion->Owner()->Position().x, 2);
    motion->Seek(0.5f);
    EXPECT_EQ(motion->Owner()->Position().x, 3);
    // Halfway from a scale of 1 to B's 3.
    EXPECT_EQ(motion->Owner()->LocalScale().x, 2);
}

TEST(ObjectMotions, AMissingReferenceIsReportedOnce) {
    TestApp app;
    app.Spawn(
        "components: [!PavroKit::ColorToColorMotion {}, !PavroKit::RBPosToPosMotion { pointA: '@', pointB: '@' }]");
    app.RunFor(1);
    // One error for each of the two components, although both had a second's worth of frames in
    // which to repeat it.
    EXPECT_EQ(app.TakeErrors("is missing a reference"), 2);
}

TEST(ObjectMotions, AScaleControlTurnsRoundFromItsCurrentScale) {
    TestApp app;
    const auto control = app.Spawn<ScaleMotionControl>(R"({ scale: 2, components: [!PavroKit::ScaleMotionControl {
        startVisible: true,
        showMotion: { Duration: 1, MotionType: Linear, MotionTargetIsObjectInitialValue: true },
        hideMotion: { Duration: 1, MotionType: Linear, onEnded: { call: SetActive, with: false } } }] })");
    control->SwitchVisibility(false);
    app.RunFor(0.5f);
    // The call takes the opposite direction to the last one, so the same argument now shows the
    // object again. Its scale is about 1 at this point, halfway from 2 to 0.
    control->SwitchVisibility(false);
    app.RunFor(0.5f);
    // The show takes its full second from the current scale to the initial one: 1 + 0.5 * (2 - 1)
    // = 1.5.
    EXPECT_NEAR(control->Owner()->LocalScale().x, 1.5f, 0.05f);
    app.RunFor(1);
    EXPECT_EQ(control->Owner()->LocalScale().x, 2);
    // The interrupted hide must not call its onEnded, which would have deactivated the object.
    EXPECT_TRUE(control->Owner()->IsActiveSelf());

    // A motion that was never given an object to scale refuses to play.
    EXPECT_THROW(ScaleMotion().Play(true), std::logic_error);
}

TEST(ObjectMotions, TheSoundRisesAtOnceAndFallsAndStopsOnlyAfterAWhile) {
    // The clip is longer than the whole test, so playback that stops was stopped by the component
    // and did not just run out.
    TestApp app({.files = {{"Hum.wav", Testing::SilentWav(9)}}});
    const auto sound =
        app.Spawn<MotionToSound>("components: [!Engine::AudioSource { clip: Hum }, !PavroKit::MotionToSound {}]");
    const auto source = sound->GetComponent<Engine::AudioSource>();
    app.Step();
    // Before Activate a recorded motion has no effect.
    sound->RecordMotion(1, false);
    EXPECT_FALSE(source->IsPlaying());

    sound->Activate();
    sound->RecordMotion(0.02f, false);
    EXPECT_NEAR(source->Volume(), 0.58f, 0.001f);
    sound->RecordMotion(0.05f, false);
    // What counts is the step between records. This one is 0.02 after a step of 0.03, yet the
    // pitch stays at the level of the larger step.
    sound->RecordMotion(0.07f, false);
    EXPECT_NEAR(source->Pitch(), 1.3f, 0.001f);
    app.RunFor(0.2f);
    sound->RecordMotion(0.09f, false);
    // Another step of 0.02, but now 0.2 seconds have passed and the pitch may drop to match it.
    EXPECT_NEAR(source->Pitch(), 1.2f, 0.001f);

    // The same value again means standing still. The sound goes on at first and stops when a
    // record after another 0.2 seconds still shows no movement.
    sound->RecordMotion(0.09f, false);
    EXPECT_TRUE(source->IsPlaying());
    app.RunFor(0.2f);
    sound->RecordMotion(0.09f, false);
    EXPECT_FALSE(source->IsPlaying());
}

}
