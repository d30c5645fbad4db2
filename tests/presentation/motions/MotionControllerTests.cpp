/*
 * Tests the motion controllers: the visibility controllers that play motions on show, stay and
 * hide, and the idle and state-to-state controllers that play by themselves. The fixture builds an
 * object from scene text, keeps the latest one in object and widget, and appends raised events to
 * a string. Tests request a change, run the app for a known time, and compare scale, opacity,
 * state and events. Most motions are linear and last one second, so expected values follow
 * directly from the elapsed time. Interruptions get the most attention: reversals, listeners that
 * change course, disabling and destruction.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"
#include "presentation/motions/controllers/InOutMotionControllers.h"
#include "presentation/motions/controllers/SimpleMotionControllers.h"

using namespace PavroKit;
using namespace PavroKit::MotionFactory;
using enum VisibilityControllerState;

namespace {

class Motions : public testing::Test {
protected:
    /// An object with a group, an image and the controller; "!!" stands for the namespace of motions.
    template <class Controller>
    Ref<Controller> Spawn(std::string controller, std::string_view more = "") {
        // The replacement contains no "!!" itself, so each pass removes one and the loop ends.
        for (std::size_t at; (at = controller.find("!!")) != std::string::npos;)
            controller.replace(at, 2, "!PavroKit::MotionFactory::");
        // A further call only points object at the new one; the previous object stays in the app.
        // The text in more lands beside the components and can add children or make the object
        // inactive.
        object = app.Spawn(
            fmt::format("{{ name: Widget, components: [!Engine::CanvasGroup {{}}, !Engine::Image {{}}, {}], {} }}",
                        controller, more));
        return object->GetComponent<Controller>();
    }

    /// Scales in and fades out, each linearly over a second, and records its events.
    void SpawnWidget(std::string_view fields = "", std::string_view kind = "InOutMotionController") {
        // Showing animates the scale alone and hiding the opacity alone. Each change therefore has
        // to undo what the other left behind, or a shown widget would stay transparent. The null
        // among inMotions must be skipped.
        widget = Spawn<VisibilityMotionController>(fmt::format(R"(!!{} {{
            inMotions: [!!VisibilityScaleMotion {{ references: "@", hiddenState: 0, duration: 1, easing: Linear }}, ~],
            outMotions: [!!VisibilityOpacityMotion {{ references: "@", hiddenState: 0, duration: 1, easing: Linear }}],
            {} }})",
                                                               kind, fields));
        // Listening starts before the first step, so events raised by applying the default state
        // would be recorded as well.
        widget->OnShowStart().Add([this] { events += "show "; });
        widget->OnShowComplete().Add([this] { events += "shown "; });
        widget->OnHideStart().Add([this] { events += "hide "; });
        widget->OnHideComplete().Add([this] { events += "hidden "; });
        app.Step();
    }

    /// While shown it also swells to 2 over a second, and back over another.
    void SpawnPulsingWidget() {
        SpawnWidget(R"(revertEasing: Linear, stayMotions: [
            [!!TargetedScaleMotion { references: "@", targets: 2, duration: 1, easing: Linear }],
            [!!TargetedScaleMotion { references: "@", targetInitialState: true, duration: 1, easing: Linear }]])",
                    "InStayOutMotionController");
    }

    float Scale() const { return object->LocalScale().x; }
    float Opacity() const { return object->GetComponent<Engine::CanvasGroup>()->Alpha(); }

    // Tolerance for values that move by 1 per second; it allows for 0.05 seconds of frame
    // rounding.
    static constexpr float frames = 0.05f;

    Testing::TestApp app;
    Ref<SceneObject> object;
    Ref<VisibilityMotionController> widget;
    std::string events;
};

TEST_F(Motions, AShowUndoesTheHideAndIgnoresARepeat) {
    SpawnWidget("deactivateWhileHidden: true");
    // An instant change completes within the call, including events and deactivation.
    widget->Hide(true);
    EXPECT_FALSE(object->IsActiveSelf());
    EXPECT_EQ(Opacity(), 0);

    widget->Show(false);
    // The repeat is refused with a log line and raises no second show.
    widget->Show(false);
    EXPECT_EQ(app.CountLines("The element's state is Showing, no need to change it's visibility to True."), 1);
    EXPECT_TRUE(object->IsActiveSelf() && widget->IsVisible());
    // The show has no opacity motion, so the faded group is restored at once while the scale still
    // grows from 0.
    EXPECT_EQ(Opacity(), 1);
    app.RunFor(0.5f);
    EXPECT_NEAR(Scale(), 0.5f, frames);
    app.RunFor(0.6f);
    EXPECT_EQ(Scale(), 1);
    EXPECT_EQ(widget->State(), Shown);
    EXPECT_EQ(events, "hide hidden show shown ");
}

TEST_F(Motions, AReversalStartsFromTheCurrentValueAndOnlyTheLastCompletes) {
    SpawnWidget("defaultState: Hidden");
    widget->Show(false);
    app.RunFor(0.5f);
    // Both requests come in the same frame, at a scale of about 0.5. Neither replaced change may
    // complete later.
    widget->Hide(false);
    widget->Show(false);
    app.RunFor(0.2f);
    // The new show takes a full second from where it stands: 0.5 + 0.2 * (1 - 0.5) = 0.6. Starting
    // again from 0 would give 0.2.
    EXPECT_NEAR(Scale(), 0.6f, frames);
    app.RunFor(1);
    EXPECT_EQ(events, "show hide show shown ");
}

TEST_F(Motions, AnInstantHideInMidAnimationDoesNotLeaveTheNextShowTransparent) {
    SpawnWidget();
    widget->Hide(false);
    app.RunFor(0.5f);
    // Opacity is about 0.5 here. That value must not be taken for the shown state when the next
    // show restores the group.
    widget->Hide(true);
    widget->Show(true);
    // Two frames give a leftover fade the chance to write its value again.
    app.Step(2);
    EXPECT_EQ(Opacity(), 1);
    EXPECT_EQ(widget->State(), Shown);
}

TEST_F(Motions, AListenerMayTurnTheChangeRound) {
    SpawnWidget("deactivateWhileHidden: true");
    // The listener shows the widget from inside the hide's completion, so the deactivation due at
    // the end of that hide must no longer happen.
    const auto onComplete = widget->OnHideComplete().Add([&] { widget->Show(false); });
    widget->Hide(true);
    EXPECT_TRUE(object->IsActiveSelf());
    // Without the removal the listener would also answer the hide below. The time run next lets
    // the show it started finish.
    widget->OnHideComplete().Remove(onComplete);
    app.RunFor(1.1f);

    // Here the hide is overruled before its motions begin, and Hide must notice this when the
    // listener returns instead of fading out anyway.
    widget->OnHideStart().Add([&] { widget->Show(true); });
    widget->Hide(false);
    app.RunFor(1.1f);
    EXPECT_EQ(widget->State(), Shown);
    EXPECT_EQ(Opacity(), 1);
}

TEST_F(Motions, DisablingFinishesAChangeSilently) {
    SpawnWidget("deactivateWhileHidden: true");
    widget->Hide(false);
    app.RunFor(0.5f);
    widget->SetEnabled(false);
    app.RunFor(1);
    // Disabling jumps to the end of the hide, but neither raises hidden nor deactivates the
    // object.
    EXPECT_EQ(widget->State(), Hidden);
    EXPECT_EQ(Opacity(), 0);
    EXPECT_TRUE(object->IsActiveSelf());
    EXPECT_EQ(events, "hide ");
}

TEST_F(Motions, DefaultStatesRaiseNoEvents) {
    struct Case {
        std::string fields;
        VisibilityControllerState atStart, atEnd;
        float opacity;
    };
    // Shown and Hidden hold from the first step, and Interrupted is treated as Shown. Showing and
    // Hiding play an animation during which the state reads None. With applyDefaultState off,
    // state and opacity are left alone.
    for (const Case& test : {Case{"", Shown, Shown, 1},
                             {"defaultState: Interrupted", Shown, Shown, 1},
                             {"defaultState: Hidden, deactivateWhileHidden: true", Hidden, Hidden, 0},
                             {"defaultState: Showing", None, Shown, 1},
                             {"defaultState: Hiding", None, Hidden, 0},
                             {"defaultState: Hidden, applyDefaultState: false", None, None, 1}}) {
        SCOPED_TRACE(test.fields);
        SpawnWidget(test.fields);
        EXPECT_EQ(widget->State(), test.atStart);
        app.RunFor(1.1f);
        EXPECT_EQ(widget->State(), test.atEnd);
        EXPECT_EQ(Opacity(), test.opacity);
        // This holds for the hidden case with deactivateWhileHidden too: a default state does not
        // deactivate the object.
        EXPECT_TRUE(object->IsActiveSelf());
    }
    // The string is shared by all cases, so one check at the end covers them all.
    EXPECT_EQ(events, "");
}

TEST_F(Motions, TheDefaultAnimationGivesWayToARequestAndSnapsOnDisable) {
    SpawnWidget("defaultState: Showing");
    app.RunFor(0.5f);
    widget->Hide(true);
    // The default animation would have ended within this second; it must not set the state back to
    // Shown.
    app.RunFor(1);
    EXPECT_EQ(widget->State(), Hidden);

    SpawnWidget("defaultState: Showing");
    app.RunFor(0.5f);
    object->SetActive(false);
    // Deactivating in mid-animation jumps straight to the state the animation was heading for.
    EXPECT_EQ(widget->State(), Shown);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(Motions, OnlyUnscaledControllersMoveWhileTheGameStandsStill) {
    Time::SetScale(0);
    // Both widgets get more than the hide's one second: the unscaled one finishes, while the other
    // remains in Hiding.
    for (const auto& [fields, state] : {std::pair{"useUnscaledTime: true", Hidden}, {"", Hiding}}) {
        SpawnWidget(fields);
        widget->Hide(false);
        app.RunFor(1.1f);
        EXPECT_EQ(widget->State(), state);
    }
}

TEST_F(Motions, AHideEasesTheStayMotionBackAlsoAfterTheLoopRestarted) {
    SpawnPulsingWidget();
    // The widget is already shown by its default state. The pulse counts from here: 0.8 seconds
    // give 1 + 0.8 = 1.8.
    widget->Show(true);
    app.RunFor(0.8f);
    EXPECT_NEAR(Scale(), 1.8f, frames);
    widget->Hide(false);
    app.RunFor(0.125f);
    // Half of the extra 0.8 is gone after 0.125 seconds, so easing back takes about a quarter of a
    // second. The scale moves over three times as fast as usual here, hence the wider tolerance.
    EXPECT_NEAR(Scale(), 1.4f, 2 * frames);
    app.RunFor(1.5f);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(Motions, DisablingSnapsTheStayMotionBackAndEnablingRestartsIt) {
    SpawnPulsingWidget();
    app.RunFor(1.5f);
    object->SetActive(false);
    // At 1.5 seconds the pulse was halfway back from 2. Disabling drops that and restores the
    // scale of 1.
    EXPECT_EQ(Scale(), 1);
    object->SetActive(true);
    app.RunFor(0.25f);
    // The loop starts over from its first frame: a quarter of a second gives 1.25.
    EXPECT_NEAR(Scale(), 1.25f, frames);
    widget->Hide(true);
    app.RunFor(0.5f);
    EXPECT_EQ(Scale(), 1);
}

TEST_F(Motions, AStayLoopAllocatesNothing) {
    SpawnPulsingWidget();
    // One round of the loop takes two seconds, so everything that is allocated just once has been
    // by the time counting starts.
    app.RunFor(3);
    const Testing::AllocationCounter allocations;
    app.Step(300);
    // The sanitizer build recycles no memory.
    if (!__has_feature(address_sanitizer))
        EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(Motions, LoopsThatTakeNoTimeDoNotHang) {
    // A loop whose frames take no time could spin for ever inside a single frame. Reaching the end
    // of this test is itself part of the check.
    SpawnWidget("stayMotions: [[!!TargetedEmptyMotion {}]]", "InStayOutMotionController");
    const auto idle = Spawn<IdleMotion>("!!IdleMotion { wrapMode: Loop, motionFrames: [[!!TargetedEmptyMotion {}]] }");
    app.Step(2);
    EXPECT_FALSE(idle->IsPlaying());
}

TEST_F(Motions, DestroyedControllersEndTheirTasksQuietly) {
    SpawnPulsingWidget();
    app.RunFor(0.5f);
    widget->Hide(false);
    // Destroyed in mid-hide, with the stay motion still easing back. The hide may not raise hidden
    // afterwards.
    Engine::Destroy(object);

    // These were never active, so they get no callback when they go.
    const auto idle = Spawn<IdleMotion>(
        R"(!!IdleMotion { wrapMode: Loop, motionFrames: [[!!TargetedScaleMotion { references: "@", duration: 1 }]] })",
        "active: false");
    idle->Play();
    Engine::Destroy(object);
    Spawn<InOutMotionController>(R"(!!InOutMotionController { deactivateWhileHidden: true,
        outMotions: [!!VisibilityScaleMotion { references: "@", duration: 1 }] })",
                                 "active: false")
        ->Hide(false);
    Engine::Destroy(object);

    // Outlasts all the motions started above, so a task that survived its object would run into it
    // here.
    app.RunFor(3);
    EXPECT_EQ(events, "hide ");
}

TEST_F(Motions, AMissingReferenceIsReportedAndTheTimingGoesOn) {
    SpawnWidget("stayMotions: [[!!TargetedColorMotion { duration: 9 }]]", "InStayOutMotionController");
    // Each message is expected exactly once. The motion without a reference still takes up its 9
    // seconds, so the loop does not come round at once and report it again.
    EXPECT_EQ(app.TakeErrors("Motion Factory - Color Motion - No reference found, can't capture initial state."), 1);
    EXPECT_EQ(app.TakeErrors("No reference found, can't perform motion (Widget) () () () ()"), 1);
    EXPECT_EQ(widget->State(), Shown);
}

TEST_F(Motions, StateToStateShowsAThroughItsDelaysAndPingPongs) {
    app.Step();
    const auto motion = Spawn<StateToStateMotion>(R"(!!StateToStateMotion { wrapMode: PingPong, playDelay: 0.5,
        motionsContainer: [!!TwoStatesScaleMotion { references: "@", stateA: 2, stateB: 4, duration: 1, easing: Linear },
            !!TwoStatesEulerMotion { references: "@", stateB: [0, 90, 0], duration: 1, easing: Linear }] })");
    app.RunFor(0.4f);
    // State A is applied during the delay already; the object would otherwise wait at its original
    // scale of 1.
    EXPECT_EQ(Scale(), 2);
    app.RunFor(0.6f);
    // One second in, half a second of it spent moving: half of 90 degrees.
    EXPECT_NEAR(object->EulerAngles().y, 45, 4);
    app.RunFor(0.75f);
    // The motion has run for 1.25 seconds and is a quarter of the way back: 4 - 0.25 * 2 = 3.5.
    // Waiting out the play delay again before the way back would leave it at 4. The scale moves by
    // 2 per second, which calls for a wider tolerance.
    EXPECT_NEAR(Scale(), 3.5f, 3 * frames);

    motion->Stop();
    const float stoppedAt = Scale();
    app.RunFor(1);
    EXPECT_FALSE(motion->IsPlaying());
    // Stop leaves the object where it is, neither finishing nor resetting the motion.
    EXPECT_EQ(Scale(), stoppedAt);
}

TEST_F(Motions, AnIdleFrameLastsAsLongAsItsLongestMotion) {
    const auto idle = Spawn<IdleMotion>(R"(!!IdleMotion { motionFrames: [
        [!!TargetedColorMotion { references: "@", targets: "#f00", duration: 0.2 },
         !!TargetedEmptyMotion { delay: 0.5, duration: 0.5 }],
        [!!TargetedOpacityMotion { references: { graphic: "@" }, targets: 0.5 },
         !!TargetedEulerMotion { references: "@", targets: [0, 0, 30] },
         !!TargetedPositionMotion { references: "@", targets: { TargetPosition: [3, 0, 0], MotionSpace: Self } }]] })");
    const auto image = object->GetComponent<Engine::Image>();
    app.RunFor(0.9f);
    // The colour is done after 0.2 seconds, but the empty motion stretches the frame to 0.5 + 0.5
    // = 1 second, so the second frame has not touched the alpha yet.
    EXPECT_EQ(image->Color(), Color::Red);
    app.RunFor(0.2f);
    // The opacity motion was given a graphic, so it changes the alpha of the image's colour and
    // keeps the red of the first frame.
    EXPECT_EQ(image->Color(), Color::Red.WithAlpha(0.5f));
    EXPECT_NEAR(object->EulerAngles().z, 30, 0.01f);
    EXPECT_EQ(object->LocalPosition(), Vec3(3, 0, 0));
    EXPECT_FALSE(idle->IsPlaying());
}

TEST_F(Motions, ARectMotionReturnsToItsShownPlaceWithoutOvershoot) {
    // The hidden state is another rect, Away at 500, and the shown place is where Card was laid
    // out, at 10. An elastic easing swings past its target, which here would mean going below 10.
    widget = Spawn<VisibilityMotionController>(
        R"(!!InOutMotionController { defaultState: Hidden,
            inMotions: [!!VisibilityRectMotion { references: "@Card", hiddenState: "@Away", duration: 1, easing: EaseOutElastic }],
            outMotions: [!!VisibilityRectMotion { references: "@Card", hiddenState: "@Away" }] })",
        "children: [{ name: Card, components: [!Engine::Rect { x: 10 }] }, "
        "{ name: Away, components: [!Engine::Rect { x: 500 }] }]");
    const auto card = object->FindChild("Card");
    app.Step();
    EXPECT_EQ(card->Position().x, 500);
    widget->Show(false);
    EXPECT_TRUE(app.RunUntil([&] {
        // Checked each time the condition is evaluated, because the final position alone would not
        // reveal an overshoot on the way.
        EXPECT_GE(card->Position().x, 10);
        return widget->State() == Shown;
    }));
    EXPECT_NEAR(card->Position().x, 10, 0.01f);
}

}
