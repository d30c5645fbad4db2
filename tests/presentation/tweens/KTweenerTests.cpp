/*
 * Runs tweens on a spawned object and checks their timing, their restarts and what they do when an
 * object is gone, inactive or moved. A call to KTweener or its extensions starts the tween, and
 * stepping the app then drives it frame by frame. Tests either keep the returned tween to ask for
 * its state or drop it and look at the object.
 */
#include "engine/ui/Image.h"
#include "kit/TestApp.h"
#include "presentation/tweens/KTweenerExtensions.h"

using namespace PavroKit;
using namespace PavroKit::KTweeners;

namespace {

class Tweens : public testing::Test {
protected:
    Testing::TestApp app{{.hooks = {&KTweener::Initialize}}};
    Ref<SceneObject> object = app.Spawn("components: [!Engine::Image {}]");
};

TEST_F(Tweens, SettingsMadeAfterTheCallCountAndADroppedTweenRunsOn) {
    Time::SetScale(0);
    int completed = 0;
    // The tween is not kept here, so the tweener has to hold it until it ends. The settings
    // chained after the call still apply, because nothing has been played yet. Without unscaled
    // time it would never move, as the time scale is 0.
    KTweenerExtensions::KTweenScale(object, nullptr, Vec3(3), 1)
        ->SetDelay(0.5f)
        .SetUnscaledTimeUsage(true)
        .SetOnCompleted([&] { ++completed; });
    app.RunFor(1);
    // Half a second of delay leaves half of the one-second tween: from 1 to 3 that is about 2.
    EXPECT_NEAR(object->LocalScale().x, 2, 0.1f);
    app.RunFor(1);
    EXPECT_EQ(object->LocalScale().x, 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweens, OneOfNoLengthLandsAtTheEndOfTheFrame) {
    const auto tween = KTweener::Move(nullptr, object, Vec3(5), 0);
    // Even a tween of no length writes nothing during the call, which leaves the caller time to
    // change its settings.
    EXPECT_EQ(object->Position(), Vec3(0));
    app.Step();
    EXPECT_EQ(object->Position(), Vec3(5));
    EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(Tweens, OneRestartedByItsOwnListenerIsPlayingAndRunsOnlyOnce) {
    int steps = 0, stops = 0;
    const auto tween = std::make_shared<KTweenFloat>([&] { ++steps; });
    // The listener starts the same tween again while its first run is still being completed. The
    // clean-up of that first run must not stop the new one.
    KTweener::FloatChange(tween, 0, 1, 0)->SetOnCompleted([&] { KTweener::FloatChange(tween, 0, 1, 9); });
    app.Step();
    EXPECT_TRUE(tween->IsPlaying());

    tween->SetOnTerminated([&] { ++stops; });
    // Playing a tween that already plays ends the current run, hence the one stop, and must not
    // enter it twice: ten frames would then give 20 steps.
    KTweener::PlayTween(*tween);
    steps = 0;
    app.Step(10);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(stops, 1);
}

TEST_F(Tweens, TheyOutliveTheirObjectsWithoutWritingToThem) {
    const auto survivor = app.Spawn<Engine::Rect>("components: [!Engine::Rect {}]");
    const auto rotation = KTweener::Rotate(nullptr, object, Math::FromEuler(0, 90, 0), 1);
    KTweener::ChangeImageColor(std::make_shared<KTweenColor>(), object->GetComponent<Engine::Image>(), Color::Red, 1);
    // Here the written rect survives and the target it follows is destroyed, the reverse of the
    // two tweens above.
    KTweener::RTAdaptRect(nullptr, survivor, object->GetComponent<Engine::Rect>(), 1);
    app.RunFor(0.5f);
    Engine::Destroy(object);
    app.RunFor(1);
    // The rotation ran on to its end value although its object went halfway through.
    EXPECT_NEAR(Math::ToEuler(rotation->CurValue()).y, 90, 0.01f);
}

TEST_F(Tweens, ARectEndsOverItsTargetThoughThatMovedAndHasAnotherPivot) {
    const auto rects = app.Spawn(R"({ scale: 2, components: [!Engine::Rect {}], children: [
        { components: [!Engine::Rect { size: 10, pivot: [0, 1] }] },
        { components: [!Engine::Rect { size: [80, 40], x: 100 }] }] })")
                           ->GetComponentsInChildren<Engine::Rect>();
    KTweener::RTAdaptRect(nullptr, rects[1], rects[2], 0.5f);
    app.RunFor(0.25f);
    // Moved at half time, so the tween has to follow the target's present place and not the one it
    // had at the start.
    rects[2]->SetAnchoredPosition({-30, 50});
    app.RunFor(0.5f);
    // Two opposite corners settle both place and size. Positions would not compare, as the pivots
    // differ. Index 0 of the list is the parent's own rect.
    for (const int corner : {0, 2})
        EXPECT_LT(Math::Distance(rects[1]->WorldCorners()[corner], rects[2]->WorldCorners()[corner]), 0.01f);
}

TEST_F(Tweens, BadRequestsStartNothing) {
    EXPECT_FALSE(KTweener::FloatChange(nullptr, 0, 1, 1));
    EXPECT_EQ(app.TakeErrors("KTweener - You can't use null float tweens."), 1);
    EXPECT_FALSE(KTweener::ChangeImageColor(nullptr, object->GetComponent<Engine::Image>(), Color::Red, 1));
    EXPECT_EQ(app.TakeErrors("KTweener - You can't use null color tweens."), 1);

    object->SetActive(false);
    // An inactive object differs from a null tween: the call does return a tween, but one that is
    // not playing.
    EXPECT_FALSE(KTweener::Scale(nullptr, object, Vec3(2), 1, object->GetComponent<Engine::Image>())->IsPlaying());
}

}
