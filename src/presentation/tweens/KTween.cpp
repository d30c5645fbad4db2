/*
 * Runs a tween as a routine: an optional delay, one step a frame, then a last step at full
 * progress. Each step eases the progress, lets the kind of tween compute or write its value
 * through `Scrub`, and then tells the listeners.
 */
#include "presentation/tweens/KTween.h"

#include "engine/ui/Rect.h"
#include "presentation/motions/Interval.h"

namespace PavroKit::KTweeners {

namespace {

// Delays and durations up to this length are skipped, so a tween of 0 seconds goes straight to its
// final step.
constexpr float shortestSeconds = 0.001f;

}

void KTween::Play() {
    if (!player || !player->Owner()->IsActiveInHierarchy())
        return;
    // Stops the routine directly rather than through `Stop`, so a restart from here does not raise
    // `onStopped`.
    routine.Stop();
    routine = player->StartRoutine(Tweening());
    previousPlayer = player;
}

void KTween::Stop() {
    routine.Stop();
    onStopped.Raise();
}

Routine KTween::Tweening() {
    co_await Engine::EndOfFrame();
    if (delay > shortestSeconds)
        co_await Engine::Seconds(delay, useUnscaledTime);

    if (duration > shortestSeconds) {
        for (const Interval run(duration, useUnscaledTime); run.IsRunning();) {
            Step(run.Progress());
            co_await Engine::NextFrame();
        }
    }
    // The loop can end on a frame short of full progress, so this step brings the tween to its end
    // before completion is raised.
    Step(1);
    onCompleted.Raise();
}

void KTween::Step(float t) {
    // The value is updated before the event, since listeners read it through `CurValue`.
    Scrub(MotionFormulas::GetEaseFloat(t, easingType));
    onUpdated.Raise();
}

void KTween::Reset(float newDuration, Ref<Component> newPlayer) {
    duration = newDuration;
    player = std::move(newPlayer);
    onUpdated.RemoveAll();
    onCompleted.RemoveAll();
    onStopped.RemoveAll();
}

void KTweenFloat::Scrub(float t) {
    ValueTween::Scrub(t);
    onFloatUpdated(CurValue());
}

void KTweenColor::Scrub(float t) {
    ValueTween::Scrub(t);
    onColorUpdated(CurValue());
}

void KTweenRect::Construct(Ref<Engine::Rect> rect, Ref<Engine::Rect> target, float seconds, Ref<Component> host) {
    if (!rect || !target)
        return Engine::Log::Error("You're trying to construct a tween with a null rect transform.");
    myRT = std::move(rect);
    targetRT = std::move(target);
    Reset(seconds, std::move(host));

    const SceneObject& object = *myRT->Owner();
    startSizeDelta = myRT->SizeDelta();
    startPosition = object.Position();
    startLocalScale = object.LocalScale();
    startRotation = object.Rotation();
    // For a target 200 wide with its pivot at x 0, a rectangle with its pivot at 0.5 and a world
    // scale of 1 gets 200 * (0.5 - 0) = 100, which puts its pivot at the target's middle.
    positionDiff = Vec3(targetRT->Size() * (myRT->Pivot() - targetRT->Pivot()) * object.WorldScale().x, 0);
}

KTweenRect& KTweenRect::SetControlScale(bool control) {
    controlScale = control;
    return *this;
}

void KTweenRect::Scrub(float t) {
    if (!myRT || !targetRT)
        return;
    SceneObject& object = *myRT->Owner();
    const SceneObject& target = *targetRT->Owner();
    // The start values are fixed at construction, but the target is read anew at each step.
    myRT->SetSizeDelta(Math::LerpUnclamped(startSizeDelta, targetRT->Size(), t));
    object.SetPosition(Math::LerpUnclamped(startPosition, target.Position() + positionDiff, t));
    if (controlScale)
        object.SetLocalScale(Math::LerpUnclamped(startLocalScale, target.LocalScale(), t));
    object.SetRotation(Math::LerpUnclamped(startRotation, target.Rotation(), t));
}

}
